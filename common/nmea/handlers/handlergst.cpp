/*
 * Collects GST sentences through the multi-sentence base, keyed by talker ID, then marks data
 * valid and writes each received sentence into the navigation store. getGstSentence returns the
 * collected sentence of a talker, cast to MsgGst.
 */
#include "handlergst.h"

#include "nmea/messages/msggst.h"
#include "nmea/nmeadata.h"

HandlerGst::HandlerGst(QObject* parent)
    : NmeaMultiSentenceHandler(NmeaData::instance(), QStringLiteral("GST"), true, parent, false, false)
{
    setSentAsReceived();
}

void HandlerGst::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    NmeaMultiSentenceHandler::handleReceivedMessage(message);
    setDataValid(true);
    writeObjectProperties(message);
}

QString HandlerGst::extractSentenceIdentifier(NmeaMessage* message)
{
    return message->getId();
}

MsgGst* HandlerGst::getGstSentence(const QString& identifier)
{
    return qobject_cast<MsgGst*>(getSentence(identifier));
}
