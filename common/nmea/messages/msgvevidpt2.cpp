/*
 * Registered as "DPT2" while the base gets the type "DPT" and ProprietaryTalker; id is ignored
 * before the fields are built.
 */
#include "msgvevidpt2.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "DPT2", &createT<MsgVeviDpt2>);
}

MsgVeviDpt2::MsgVeviDpt2(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("DPT"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
