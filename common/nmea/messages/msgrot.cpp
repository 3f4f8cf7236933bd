/*
 * Registers ROT with the standard factory; the constructor builds the declared fields.
 */
#include "msgrot.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ROT", &createT<MsgRot>);
}

MsgRot::MsgRot(const QString& id)
    : NmeaMessage(id, QStringLiteral("ROT"))
{
    initializePropertiesOfObject(this);
}
