/*
 * Sends heartbeats on UDP with no bound object, filling each outgoing sentence with the sending
 * interval factor, status A and a sequence number.
 */
#include "handlerhbt.h"

#include "nmea/sentencetext.h"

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
    SentenceText::setFieldText(message, "RepeatInterval", QString::number(getSendingIntervalFactor()));
    SentenceText::setFieldText(message, "Status", QStringLiteral("A"));
    SentenceText::setFieldText(message, "SentenceIdentifier", QString::number(m_sequence));
    // Sequence counts 0 to 9, then wraps back to 0.
    m_sequence = (m_sequence + 1) % 10;
}
