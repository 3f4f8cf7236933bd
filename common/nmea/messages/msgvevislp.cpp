/*
 * Registers SLP in the proprietary table; the constructor drops the given id in favour of the
 * proprietary talker.
 */
#include "msgvevislp.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SLP", &createT<MsgVeviSlp>);
}

MsgVeviSlp::MsgVeviSlp(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SLP"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
