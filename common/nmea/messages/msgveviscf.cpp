/*
 * Registers SCF under the proprietary category; the constructor ignores id and always uses
 * ProprietaryTalker with the type "SCF".
 */
#include "msgveviscf.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SCF", &createT<MsgVeviScf>);
}

MsgVeviScf::MsgVeviScf(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SCF"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
