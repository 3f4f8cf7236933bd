/*
 * Registers VBWX in the proprietary factory table; its constructor ignores the given id and uses
 * the proprietary talker.
 */
#include "msgvevivbwx.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "VBWX", &createT<MsgVeviVbwx>);
}

MsgVeviVbwx::MsgVeviVbwx(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("VBWX"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
