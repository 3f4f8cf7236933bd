/*
 * Receives rate of turn into the navigation store, signalling rotReceived with its validity, and
 * uses NmeaOutputData as its output object.
 */
#include "handlerrot.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerRot::HandlerRot(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("ROT"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerRot::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Older talkers leave the status empty; only "V" flags the rate invalid.
    const bool valid = SentenceText::receivedText(message, "Status") != QLatin1String("V");
    // An invalid rate clears data validity and is not written, though listeners still get
    // rotReceived(false).
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->rotReceived(valid);
    if (valid)
        writeObjectProperties(message);
}
