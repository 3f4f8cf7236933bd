#include "msggga.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GGA", &createT<MsgGga>);
}

MsgGga::MsgGga(const QString& id)
    : NmeaMessage(id, QStringLiteral("GGA"))
{
    initializePropertiesOfObject(this);
}
