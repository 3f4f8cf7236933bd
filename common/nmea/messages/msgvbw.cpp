/*
 * Registers VBW with the standard factory. The second constructor lets a subclass give its own
 * type while building the same fields.
 */
#include "msgvbw.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "VBW", &createT<MsgVbw>);
}

MsgVbw::MsgVbw(const QString& id)
    : NmeaMessage(id, QStringLiteral("VBW"))
{
    initializePropertiesOfObject(this);
}

MsgVbw::MsgVbw(const QString& id, const QString& type)
    : NmeaMessage(id, type)
{
    initializePropertiesOfObject(this);
}
