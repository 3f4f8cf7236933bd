/*
 * Stores each received GSA twice: first into the GSA record of its source channel, then into the
 * navigation store, which is bound again afterwards.
 */
#include "handlergsa.h"

#include "nmea/gsadata.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"

HandlerGsa::HandlerGsa(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GSA"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerGsa::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    NmeaData* store = NmeaData::instance();
    setObject(store->getGsaObject(NmeaData::channelOfSource(message->source_channel())));
    writeObjectProperties(message);
    setObject(store);
    writeObjectProperties(message);
}
