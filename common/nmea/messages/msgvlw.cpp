/*
 * Registers VLW in the standard table; the sentence keeps the talker the caller passes.
 */
#include "msgvlw.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "VLW", &createT<MsgVlw>);
}

MsgVlw::MsgVlw(const QString& id)
    : NmeaMessage(id, QStringLiteral("VLW"))
{
    initializePropertiesOfObject(this);
}
