#include "handlergga.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/positiontime.h"

HandlerGga::HandlerGga(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GGA"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerGga::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Listeners learn that the receiver is alive even when its fix is useless.
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->ggaReceived();
    // 0 is no fix; 6 (estimated), 7 (manual) and 8 (simulated) are no
    // position to navigate by.
    const int quality = SentenceText::intValue(message, "GpsQualityIndicator", 0);
    if (quality < 1 || quality > 5) {
        setDataValid(false);
        return;
    }
    setDataValid(true);
    PositionTime::keepOnlyFromTimeSource(message);
    writeObjectProperties(message);
}
