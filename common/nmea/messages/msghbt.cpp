/*
 * Ties the key "HBT" to MsgHbt under the standard category; construction builds its declared
 * fields.
 */
#include "msghbt.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "HBT", &createT<MsgHbt>);
}

MsgHbt::MsgHbt(const QString& id)
    : NmeaMessage(id, QStringLiteral("HBT"))
{
    initializePropertiesOfObject(this);
}
