/*
 * Registers MsgCur with the standard factory under "CUR" and sets up its declared fields.
 */
#include "msgcur.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "CUR", &createT<MsgCur>);
}

MsgCur::MsgCur(const QString& id)
    : NmeaMessage(id, QStringLiteral("CUR"))
{
    initializePropertiesOfObject(this);
}
