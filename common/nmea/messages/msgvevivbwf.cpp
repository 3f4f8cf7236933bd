/*
 * Registers VBWF in the proprietary factory table; its constructor ignores the given id and uses
 * the proprietary talker.
 */
#include "msgvevivbwf.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "VBWF", &createT<MsgVeviVbwf>);
}

MsgVeviVbwf::MsgVeviVbwf(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("VBWF"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
