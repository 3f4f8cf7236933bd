#include "handlerhbt.h"

#include "nmea/sentencefields.h"

HandlerHbt::HandlerHbt(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("HBT"), true, parent, false, false, false)
{
    setSendingIntervalFactor(30);
    addPort(UDP);
}

void HandlerHbt::prepareMessageForSending(NmeaMessage* message)
{
    if (!message)
        return;
    SentenceFields::setText(message, "RepeatInterval", QString::number(getSendingIntervalFactor()));
    SentenceFields::setText(message, "Status", QStringLiteral("A"));
    SentenceFields::setText(message, "SentenceIdentifier", QString::number(m_sequence));
    m_sequence = (m_sequence + 1) % 10;
}
