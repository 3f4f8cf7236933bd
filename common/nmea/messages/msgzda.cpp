/*
 * Registers ZDA in the standard table; the sentence keeps the talker the caller passes.
 */
#include "msgzda.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "ZDA", &createT<MsgZda>);
}

MsgZda::MsgZda(const QString& id)
    : NmeaMessage(id, QStringLiteral("ZDA"))
{
    initializePropertiesOfObject(this);
}
