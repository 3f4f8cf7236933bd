/*
 * Ties the key "ERRORCODE" to MsgVeviErrorcode under the proprietary category; id is dropped, and
 * the talker is always ProprietaryTalker.
 */
#include "msgvevierrorcode.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "ERRORCODE", &createT<MsgVeviErrorcode>);
}

MsgVeviErrorcode::MsgVeviErrorcode(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("ERRORCODE"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
