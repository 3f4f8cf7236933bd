/*
 * Registers MsgAlc with the standard factory under "ALC" and sets up its declared fields.
 */
#include "msgalc.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ALC", &createT<MsgAlc>);
}

MsgAlc::MsgAlc(const QString& id)
    : NmeaMessage(id, QStringLiteral("ALC"))
{
    initializePropertiesOfObject(this);
}
