/*
 * Ties the key "PAIR" to MsgVeviPair under the proprietary category; id is dropped, and the talker
 * is always ProprietaryTalker.
 */
#include "msgvevipair.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "PAIR", &createT<MsgVeviPair>);
}

MsgVeviPair::MsgVeviPair(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("PAIR"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
