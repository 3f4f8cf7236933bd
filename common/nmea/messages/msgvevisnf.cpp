/*
 * Registers SNF in the proprietary table; the constructor drops the given id in favour of the
 * proprietary talker.
 */
#include "msgvevisnf.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SNF", &createT<MsgVeviSnf>);
}

MsgVeviSnf::MsgVeviSnf(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SNF"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
