/*
 * Registers ICM under the proprietary category; the constructor drops id and always uses
 * ProprietaryTalker with the type "ICM".
 */
#include "msgveviicm.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "ICM", &createT<MsgVeviIcm>);
}

MsgVeviIcm::MsgVeviIcm(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("ICM"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
