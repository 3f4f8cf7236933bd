/*
 * Ties the key "NAK" to MsgNak under the standard category; construction builds its declared
 * fields.
 */
#include "msgnak.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "NAK", &createT<MsgNak>);
}

MsgNak::MsgNak(const QString& id)
    : NmeaMessage(id, QStringLiteral("NAK"))
{
    initializePropertiesOfObject(this);
}
