/*
 * Registers MsgAcn with the standard factory under "ACN" and sets up its declared fields.
 */
#include "msgacn.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ACN", &createT<MsgAcn>);
}

MsgAcn::MsgAcn(const QString& id)
    : NmeaMessage(id, QStringLiteral("ACN"))
{
    initializePropertiesOfObject(this);
}
