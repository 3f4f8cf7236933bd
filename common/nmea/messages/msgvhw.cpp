/*
 * Registers VHW in the standard table; the sentence keeps the talker the caller passes.
 */
#include "msgvhw.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "VHW", &createT<MsgVhw>);
}

MsgVhw::MsgVhw(const QString& id)
    : NmeaMessage(id, QStringLiteral("VHW"))
{
    initializePropertiesOfObject(this);
}
