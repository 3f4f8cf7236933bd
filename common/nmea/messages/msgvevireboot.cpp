/*
 * Ties the key "REBOOT" to MsgVeviReboot under the proprietary category; id is dropped, and the
 * talker is always ProprietaryTalker.
 */
#include "msgvevireboot.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "REBOOT", &createT<MsgVeviReboot>);
}

MsgVeviReboot::MsgVeviReboot(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("REBOOT"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
