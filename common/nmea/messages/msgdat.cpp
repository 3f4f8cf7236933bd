/*
 * Registers MsgDat with the standard factory under "DAT" and sets up its declared fields.
 */
#include "msgdat.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DAT", &createT<MsgDat>);
}

MsgDat::MsgDat(const QString& id)
    : NmeaMessage(id, QStringLiteral("DAT"))
{
    initializePropertiesOfObject(this);
}
