/*
 * Registers MsgAlf with the standard factory under "ALF" and sets up its declared fields.
 */
#include "msgalf.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ALF", &createT<MsgAlf>);
}

MsgAlf::MsgAlf(const QString& id)
    : NmeaMessage(id, QStringLiteral("ALF"))
{
    initializePropertiesOfObject(this);
}
