/*
 * Registers MTWF under the proprietary category; id is ignored, and each instance takes
 * ProprietaryTalker and the type "MTWF".
 */
#include "msgvevimtwf.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "MTWF", &createT<MsgVeviMtwf>);
}

MsgVeviMtwf::MsgVeviMtwf(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("MTWF"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
