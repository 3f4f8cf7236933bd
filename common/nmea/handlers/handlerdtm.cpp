#include "handlerdtm.h"

#include "nmea/dtmdata.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"

HandlerDtm::HandlerDtm(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DTM"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerDtm::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    setDataValid(true);
    NmeaData* store = NmeaData::instance();
    setObject(store->getDtmObject(NmeaData::channelOfSource(message->source_channel())));
    writeObjectProperties(message);
    // The offsets' hemispheres are not the position's: nothing of a DTM goes
    // into the navigation store itself.
    setObject(store);
    emit store->dtmReceived(true);
}
