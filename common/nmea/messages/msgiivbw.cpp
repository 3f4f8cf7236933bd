#include "msgiivbw.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "IIVBW", &createT<MsgIivbw>);
}

// The fields are built by the base constructor.
MsgIivbw::MsgIivbw(const QString& id)
    : MsgVbw(QString(), QStringLiteral("IIVBW"))
{
    Q_UNUSED(id);
}
