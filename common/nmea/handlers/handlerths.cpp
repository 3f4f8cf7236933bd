/*
 * Takes THS sentences into the navigation store only when their mode indicator is "A". Every
 * sentence sets data validity and tells the store through thsReceived whether it was valid.
 */
#include "handlerths.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerThs::HandlerThs(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("THS"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerThs::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Any other indicator, an empty one included, makes the sentence invalid, and nothing is
    // written.
    const bool valid = SentenceText::receivedText(message, "ModeIndicator") == QLatin1String("A");
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->thsReceived(valid);
    if (valid)
        writeObjectProperties(message);
}
