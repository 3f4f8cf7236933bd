/*
 * Registers MTW with the standard factory; the constructor builds the fields that MsgMtw declares.
 */
#include "msgmtw.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "MTW", &createT<MsgMtw>);
}

MsgMtw::MsgMtw(const QString& id)
    : NmeaMessage(id, QStringLiteral("MTW"))
{
    initializePropertiesOfObject(this);
}
