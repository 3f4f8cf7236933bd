/*
 * Registers SFITKN in the proprietary factory table; its constructor ignores the given id and uses
 * the proprietary talker.
 */
#include "msgvevisfitkn.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SFITKN", &createT<MsgVeviSfiTkn>);
}

MsgVeviSfiTkn::MsgVeviSfiTkn(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SFITKN"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
