/*
 * Registers STL in the proprietary table; the constructor drops the given id in favour of the
 * proprietary talker.
 */
#include "msgvevistl.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "STL", &createT<MsgVeviStl>);
}

MsgVeviStl::MsgVeviStl(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("STL"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
