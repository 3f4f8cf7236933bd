/*
 * Registers SFICHK in the proprietary factory table; its constructor ignores the given id and uses
 * the proprietary talker.
 */
#include "msgvevisfichk.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SFICHK", &createT<MsgVeviSfiChk>);
}

MsgVeviSfiChk::MsgVeviSfiChk(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SFICHK"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
