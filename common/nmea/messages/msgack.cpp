/*
 * Registers MsgAck with the standard factory under "ACK" and sets up its declared fields.
 */
#include "msgack.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ACK", &createT<MsgAck>);
}

MsgAck::MsgAck(const QString& id)
    : NmeaMessage(id, QStringLiteral("ACK"))
{
    initializePropertiesOfObject(this);
}
