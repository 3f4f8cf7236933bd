/*
 * Registers SYC in the proprietary table; the constructor drops the given id in favour of the
 * proprietary talker.
 */
#include "msgvevisyc.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "SYC", &createT<MsgVeviSyc>);
}

MsgVeviSyc::MsgVeviSyc(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("SYC"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
