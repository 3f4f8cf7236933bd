#include "handlergll.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"

HandlerGll::HandlerGll(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GLL"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerGll::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    if (SentenceText::receivedText(message, "Status") == QLatin1String("V")) {
        setDataValid(false);
        return;
    }
    // Estimated, manual, simulated or missing positions are not navigated by.
    const QString mode = SentenceText::receivedText(message, "ModeIndicator");
    if (mode != QLatin1String("A") && mode != QLatin1String("D")) {
        setDataValid(false);
        return;
    }
    setDataValid(true);
    writeObjectProperties(message);
}
