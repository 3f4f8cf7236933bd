/*
 * Registers MsgDtm with the standard factory under "DTM" and sets up its declared fields.
 */
#include "msgdtm.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DTM", &createT<MsgDtm>);
}

MsgDtm::MsgDtm(const QString& id)
    : NmeaMessage(id, QStringLiteral("DTM"))
{
    initializePropertiesOfObject(this);
}
