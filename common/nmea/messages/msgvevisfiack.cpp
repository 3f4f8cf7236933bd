/*
 * Ties the key "SFIACK" to MsgVeviSfiAck under the proprietary category; id is ignored, and the
 * talker is always ProprietaryTalker.
 */
#include "msgvevisfiack.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SFIACK", &createT<MsgVeviSfiAck>);
}

MsgVeviSfiAck::MsgVeviSfiAck(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SFIACK"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
