/*
 * Registers PARA under the proprietary category; id is ignored, and each instance takes
 * ProprietaryTalker and the type "PARA".
 */
#include "msgvevipara.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "PARA", &createT<MsgVeviPara>);
}

MsgVeviPara::MsgVeviPara(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("PARA"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
