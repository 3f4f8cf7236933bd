/*
 * Assembles GSV groups through the multi-sentence base, keeping the previous group, and writes
 * each received sentence into the navigation store with data marked valid.
 */
#include "handlergsv.h"

#include "nmea/messages/msggsv.h"
#include "nmea/nmeadata.h"
#include "nmea/sentencetext.h"

namespace {
const int kGsvValidityLimit = 40;
} // namespace

HandlerGsv::HandlerGsv(QObject* parent)
    : NmeaMultiSentenceHandler(NmeaData::instance(), QStringLiteral("GSV"), true, parent, false, false)
{
    setSentAsReceived();
    setKeepPrevious(true);
    setValidityLimit(kGsvValidityLimit);
}

void HandlerGsv::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    NmeaMultiSentenceHandler::handleReceivedMessage(message);
    setDataValid(true);
    writeObjectProperties(message);
}

// Complete when the collected count equals the announced total: total "3" needs three sentences;
// an identifier that is not a number is never complete.
bool HandlerGsv::isSentenceComplete()
{
    bool ok = false;
    const int total = groupIdentifier().toInt(&ok);
    return ok && total == sentenceCount();
}

// Key "total,number", for example "3,2" for the second of three, so sentences from groups of
// different size get different keys.
QString HandlerGsv::extractSentenceIdentifier(NmeaMessage* message)
{
    return QString::number(SentenceText::fieldNumber(message, "GSV_TotalMessages")) + QLatin1Char(',')
           + QString::number(SentenceText::fieldNumber(message, "GSV_MessageNumber"));
}

// The group is named by its announced total of sentences.
QString HandlerGsv::extractGroupIdentifier(NmeaMessage* message)
{
    return QString::number(SentenceText::fieldNumber(message, "GSV_TotalMessages"));
}

MsgGsv* HandlerGsv::getGstSentence(const QString& identifier)
{
    return qobject_cast<MsgGsv*>(getSentence(identifier));
}

// Concatenates the integers of each MsgGsv in collection order; sentences of other types add
// nothing.
QList<int> HandlerGsv::getIntList()
{
    QList<int> values;
    for (NmeaMessage* sentence : collectedSentences()) {
        if (auto* gsv = qobject_cast<MsgGsv*>(sentence))
            values.append(gsv->getIntList());
    }
    return values;
}
