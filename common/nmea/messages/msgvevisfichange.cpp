/*
 * Ties the key "SFICHANGE" to MsgVeviSfiChange under the proprietary category; id is dropped, and
 * the talker is always ProprietaryTalker.
 */
#include "msgvevisfichange.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SFICHANGE", &createT<MsgVeviSfiChange>);
}

MsgVeviSfiChange::MsgVeviSfiChange(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SFICHANGE"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
