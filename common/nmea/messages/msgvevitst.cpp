/*
 * Registers TST in the proprietary table; the constructor drops the given id in favour of the
 * proprietary talker.
 */
#include "msgvevitst.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "TST", &createT<MsgVeviTst>);
}

MsgVeviTst::MsgVeviTst(const QString& id)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("TST"))
{
    Q_UNUSED(id);
    initializePropertiesOfObject(this);
}
