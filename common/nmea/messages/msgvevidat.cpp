/*
 * Registers DAT under the proprietary category; the constructor drops id and always uses
 * ProprietaryTalker with the type "DAT".
 */
#include "msgvevidat.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "DAT", &createT<MsgVeviDat>);
}

MsgVeviDat::MsgVeviDat(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("DAT"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
