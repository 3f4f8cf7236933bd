#include "handlerrmc.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/positiontime.h"
#include "nmea/nmeamessage.h"
#include "nmea/rmcdata.h"
#include "net/throttledlog.h"

#include <QStringList>

HandlerRmc::HandlerRmc(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("RMC"), false, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerRmc::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    static const QStringList usableModes = {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("F"),
                                            QStringLiteral("P"), QStringLiteral("R")};
    // Receivers before NMEA 2.3 send no mode indicator: their "A" alone says
    // the position is valid. A navigational status of "V" (NMEA 4.10 on)
    // indicates no status, so it is no reason to refuse the position.
    const QString mode = SentenceText::receivedText(message, "ModeIndicator");
    const bool usable = SentenceText::receivedText(message, "Status") == QLatin1String("A")
                        && (!SentenceText::isFieldValid(message, "ModeIndicator") || usableModes.contains(mode));
    if (!usable) {
        setDataValid(false);
        message->setIntegrityOkForAllProperties(false);
        // A receiver without a fix says so with every sentence.
        static ThrottledLog log;
        log.write(QStringLiteral("RMC NOT valid!"));
        return;
    }
    setDataValid(true);
    // Only a safe navigational status vouches for the values; "C" and "U"
    // deny it, "V" or none leaves it not indicated.
    message->setIntegrityOkForAllProperties(SentenceText::receivedText(message, "NavigationalStatus")
                                            == QLatin1String("S"));

    NmeaData* store = NmeaData::instance();
    setObject(store->getRmcObject(NmeaData::channelOfSource(message->source_channel())));
    writeObjectProperties(message);
    setObject(store);
    PositionTime::keepOnlyFromTimeSource(message);
    writeObjectProperties(message);
    emit store->rmcReceived(true);
}
