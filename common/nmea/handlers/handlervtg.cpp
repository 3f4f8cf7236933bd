#include "handlervtg.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"

HandlerVtg::HandlerVtg(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VTG"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerVtg::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    const QString mode = SentenceText::receivedText(message, "ModeIndicator");
    const bool valid = mode == QLatin1String("A") || mode == QLatin1String("D") || mode == QLatin1String("P");
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->vtgReceived(valid);
    if (valid)
        writeObjectProperties(message);
}
