#include "msgrmc.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "RMC", &createT<MsgRmc>);
}

MsgRmc::MsgRmc(const QString& id)
    : NmeaMessage(id, QStringLiteral("RMC"))
{
    initializePropertiesOfObject(this);
}
