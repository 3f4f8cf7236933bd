/*
 * Registers VTG in the standard table; the sentence keeps the talker the caller passes.
 */
#include "msgvtg.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "VTG", &createT<MsgVtg>);
}

MsgVtg::MsgVtg(const QString& id)
    : NmeaMessage(id, QStringLiteral("VTG"))
{
    initializePropertiesOfObject(this);
}
