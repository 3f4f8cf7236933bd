/*
 * Registers MsgDbt with the standard factory under "DBT" and sets up its declared fields.
 */
#include "msgdbt.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "DBT", &createT<MsgDbt>);
}

MsgDbt::MsgDbt(const QString& id)
    : NmeaMessage(id, QStringLiteral("DBT"))
{
    initializePropertiesOfObject(this);
}
