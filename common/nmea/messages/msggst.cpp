/*
 * Registers GST with the standard factory; the constructor passes id and "GST" to the base, then
 * builds the declared fields.
 */
#include "msggst.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GST", &createT<MsgGst>);
}

MsgGst::MsgGst(const QString& id)
    : NmeaMessage(id, QStringLiteral("GST"))
{
    initializePropertiesOfObject(this);
}
