#include "handlergll.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/positiontime.h"

HandlerGll::HandlerGll(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GLL"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerGll::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    if (SentenceText::receivedText(message, "Status") != QLatin1String("A")) {
        setDataValid(false);
        return;
    }
    // Estimated, manual or simulated positions are not navigated by. Before
    // NMEA 2.3 there is no mode indicator, and the status alone decides.
    const QString mode = SentenceText::receivedText(message, "ModeIndicator");
    if (SentenceText::isFieldValid(message, "ModeIndicator") && mode != QLatin1String("A")
        && mode != QLatin1String("D")) {
        setDataValid(false);
        return;
    }
    setDataValid(true);
    PositionTime::keepOnlyFromTimeSource(message);
    writeObjectProperties(message);
}
