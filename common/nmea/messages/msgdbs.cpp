/*
 * Registers MsgDbs with the standard factory under "DBS" and sets up its declared fields.
 */
#include "msgdbs.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DBS", &createT<MsgDbs>);
}

MsgDbs::MsgDbs(const QString& id)
    : NmeaMessage(id, QStringLiteral("DBS"))
{
    initializePropertiesOfObject(this);
}
