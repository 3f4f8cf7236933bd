/*
 * Registers THS with the standard factory; the constructor builds the declared fields.
 */
#include "msgths.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "THS", &createT<MsgThs>);
}

MsgThs::MsgThs(const QString& id)
    : NmeaMessage(id, QStringLiteral("THS"))
{
    initializePropertiesOfObject(this);
}
