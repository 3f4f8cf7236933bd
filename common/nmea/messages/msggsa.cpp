#include "msggsa.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GSA", &createT<MsgGsa>);
}

MsgGsa::MsgGsa(const QString& id)
    : NmeaMessage(id, QStringLiteral("GSA"))
{
    initializePropertiesOfObject(this);
}
