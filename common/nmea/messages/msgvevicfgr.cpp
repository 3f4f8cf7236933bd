/*
 * Registers CFGR under the proprietary category; id is ignored, and each instance takes
 * ProprietaryTalker and the type "CFGR".
 */
#include "msgvevicfgr.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "CFGR", &createT<MsgVeviCfgr>);
}

MsgVeviCfgr::MsgVeviCfgr(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("CFGR"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
