/*
 * Ties the key "SRP" to MsgSrp under the standard category; construction builds its declared
 * fields.
 */
#include "msgsrp.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "SRP", &createT<MsgSrp>);
}

MsgSrp::MsgSrp(const QString& id)
    : NmeaMessage(id, QStringLiteral("SRP"))
{
    initializePropertiesOfObject(this);
}
