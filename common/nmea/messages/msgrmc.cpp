/*
 * Registers RMC with the standard factory and adds a second parsing stage after the base one.
 */
#include "msgrmc.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/receivedposition.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "RMC", &createT<MsgRmc>);
}

MsgRmc::MsgRmc(const QString& id)
    : NmeaMessage(id, QStringLiteral("RMC"))
{
    initializePropertiesOfObject(this);
}

int MsgRmc::deserializeParameters(const QString& body)
{
    const int result = NmeaMessage::deserializeParameters(body);
    // Only a body the base parsed without error goes on to ReceivedPosition::finishParsing, with
    // 2; any base error is returned unchanged.
    return result == NmeaNoError ? ReceivedPosition::finishParsing(this, &m_body, 2) : result;
}
