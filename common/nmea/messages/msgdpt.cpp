/*
 * Registers MsgDpt with the standard factory under "DPT" and sets up its declared fields.
 */
#include "msgdpt.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DPT", &createT<MsgDpt>);
}

MsgDpt::MsgDpt(const QString& id)
    : NmeaMessage(id, QStringLiteral("DPT"))
{
    initializePropertiesOfObject(this);
}
