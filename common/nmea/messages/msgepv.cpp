/*
 * Registers MsgEpv with the standard factory under "EPV" and sets up its declared fields.
 */
#include "msgepv.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "EPV", &createT<MsgEpv>);
}

MsgEpv::MsgEpv(const QString& id)
    : NmeaMessage(id, QStringLiteral("EPV"))
{
    initializePropertiesOfObject(this);
}
