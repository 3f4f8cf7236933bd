/*
 * Registers MsgDbk with the standard factory under "DBK" and sets up its declared fields.
 */
#include "msgdbk.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DBK", &createT<MsgDbk>);
}

MsgDbk::MsgDbk(const QString& id)
    : NmeaMessage(id, QStringLiteral("DBK"))
{
    initializePropertiesOfObject(this);
}
