#include "handlervevistl.h"

#include "nmea/nmeadata.h"
#include "nmea/sentencetext.h"

HandlerVeviStl::HandlerVeviStl(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("STL"), false, parent, true, false, false)
{
}

void HandlerVeviStl::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // An empty distance is no reading: it must not reset the log to 0.
    NmeaData* store = NmeaData::instance();
    if (SentenceText::isFieldValid(message, "Trip"))
        emit store->tripSetSignal(float(SentenceText::floatValue(message, "Trip", 0.0)));
    if (SentenceText::isFieldValid(message, "Total"))
        emit store->totalSetSignal(float(SentenceText::floatValue(message, "Total", 0.0)));
}
