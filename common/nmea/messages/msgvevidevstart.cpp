/*
 * Ties the key "DEVSTART" to MsgVeviDevStart under the proprietary category; id is ignored, and
 * the talker is always ProprietaryTalker.
 */
#include "msgvevidevstart.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "DEVSTART", &createT<MsgVeviDevStart>);
}

MsgVeviDevStart::MsgVeviDevStart(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("DEVSTART"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
