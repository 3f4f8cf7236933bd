/*
 * Registers VMPCGTER in the proprietary table; the constructor ignores its id argument and builds
 * the sentence with the proprietary talker.
 */
#include "msgvevivmpcgter.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "VMPCGTER", &createT<MsgVeviVmpcgter>);
}

MsgVeviVmpcgter::MsgVeviVmpcgter(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("VMPCGTER"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
