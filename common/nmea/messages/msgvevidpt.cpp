/*
 * Registers DPT under the proprietary category; the constructor ignores id and always uses
 * ProprietaryTalker with the type "DPT".
 */
#include "msgvevidpt.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "DPT", &createT<MsgVeviDpt>);
}

MsgVeviDpt::MsgVeviDpt(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("DPT"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
