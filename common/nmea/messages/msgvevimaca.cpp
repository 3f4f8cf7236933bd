/*
 * Ties the key "MACA" to MsgVeviMaca under the proprietary category; id is ignored, and the talker
 * is always ProprietaryTalker.
 */
#include "msgvevimaca.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "MACA", &createT<MsgVeviMaca>);
}

MsgVeviMaca::MsgVeviMaca(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("MACA"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
