#include "handlerrmc.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"
#include "nmea/rmcdata.h"

#include <QDebug>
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
    const QString navigationalStatus = SentenceText::receivedText(message, "NavigationalStatus");
    const bool usable = SentenceText::receivedText(message, "Status") != QLatin1String("V")
                        && navigationalStatus != QLatin1String("V")
                        && usableModes.contains(SentenceText::receivedText(message, "ModeIndicator"));
    if (!usable) {
        setDataValid(false);
        message->setIntegrityOkForAllProperties(false);
        qDebug() << "RMC NOT valid!";
        return;
    }
    setDataValid(true);
    // Only a safe navigational status vouches for the values.
    message->setIntegrityOkForAllProperties(navigationalStatus == QLatin1String("S"));

    NmeaData* store = NmeaData::instance();
    setObject(store->getRmcObject(NmeaData::channelOfSource(message->source_channel())));
    writeObjectProperties(message);
    setObject(store);
    writeObjectProperties(message);
    emit store->rmcReceived(true);
}
