/*
 * Registers MsgAlr with the standard factory under "ALR" and sets up its declared fields.
 */
#include "msgalr.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ALR", &createT<MsgAlr>);
}

MsgAlr::MsgAlr(const QString& id)
    : NmeaMessage(id, QStringLiteral("ALR"))
{
    initializePropertiesOfObject(this);
}
