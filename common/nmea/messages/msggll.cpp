#include "msggll.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GLL", &createT<MsgGll>);
}

MsgGll::MsgGll(const QString& id)
    : NmeaMessage(id, QStringLiteral("GLL"))
{
    initializePropertiesOfObject(this);
}
