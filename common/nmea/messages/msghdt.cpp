/*
 * Registers HDT with the standard factory; the constructor builds the fields after the base is set
 * up.
 */
#include "msghdt.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "HDT", &createT<MsgHdt>);
}

MsgHdt::MsgHdt(const QString& id)
    : NmeaMessage(id, QStringLiteral("HDT"))
{
    initializePropertiesOfObject(this);
}
