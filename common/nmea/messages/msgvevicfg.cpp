/*
 * Registers CFG under the proprietary category; the constructor ignores id and always uses
 * ProprietaryTalker with the type "CFG".
 */
#include "msgvevicfg.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "CFG", &createT<MsgVeviCfg>);
}

MsgVeviCfg::MsgVeviCfg(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("CFG"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
