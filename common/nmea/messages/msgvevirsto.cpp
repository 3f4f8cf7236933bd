/*
 * Registers RSTO under the proprietary category; id is ignored, and each instance takes
 * ProprietaryTalker and the type "RSTO".
 */
#include "msgvevirsto.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "RSTO", &createT<MsgVeviRsto>);
}

MsgVeviRsto::MsgVeviRsto(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("RSTO"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
