/*
 * Registers GLL. Once the base parse succeeds, its result comes from
 * ReceivedPosition::finishParsing applied to the message and its body; any base error is returned
 * unchanged.
 */
#include "msggll.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/receivedposition.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GLL", &createT<MsgGll>);
}

MsgGll::MsgGll(const QString& id)
    : NmeaMessage(id, QStringLiteral("GLL"))
{
    initializePropertiesOfObject(this);
}

int MsgGll::deserializeParameters(const QString& body)
{
    const int result = NmeaMessage::deserializeParameters(body);
    return result == NmeaNoError ? ReceivedPosition::finishParsing(this, &m_body, 0) : result;
}
