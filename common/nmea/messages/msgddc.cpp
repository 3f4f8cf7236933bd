/*
 * Registers MsgDdc with the standard factory under "DDC" and sets up its declared fields.
 */
#include "msgddc.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DDC", &createT<MsgDdc>);
}

MsgDdc::MsgDdc(const QString& id)
    : NmeaMessage(id, QStringLiteral("DDC"))
{
    initializePropertiesOfObject(this);
}
