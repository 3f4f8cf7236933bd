/*
 * Registers MsgArc with the standard factory under "ARC" and sets up its declared fields.
 */
#include "msgarc.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ARC", &createT<MsgArc>);
}

MsgArc::MsgArc(const QString& id)
    : NmeaMessage(id, QStringLiteral("ARC"))
{
    initializePropertiesOfObject(this);
}
