/*
 * Registers GCF under the proprietary category; the constructor ignores id and always uses
 * ProprietaryTalker with the type "GCF".
 */
#include "msgvevigcf.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "GCF", &createT<MsgVeviGcf>);
}

MsgVeviGcf::MsgVeviGcf(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("GCF"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
