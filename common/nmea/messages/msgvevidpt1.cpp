/*
 * Registered as "DPT1" but built with the type "DPT" and ProprietaryTalker; id is ignored, and the
 * declared fields are built afterwards.
 */
#include "msgvevidpt1.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "DPT1", &createT<MsgVeviDpt1>);
}

MsgVeviDpt1::MsgVeviDpt1(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("DPT"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
