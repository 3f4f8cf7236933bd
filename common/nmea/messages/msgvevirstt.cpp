/*
 * Registers RSTT under the proprietary category; id is dropped, and each instance takes
 * ProprietaryTalker and the type "RSTT".
 */
#include "msgvevirstt.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "RSTT", &createT<MsgVeviRstt>);
}

MsgVeviRstt::MsgVeviRstt(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("RSTT"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
