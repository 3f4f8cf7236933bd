/*
 * Adds the UDP port for SFICHK; received check requests are taken in and dropped unanswered.
 */
#include "handlervevisfichk.h"

HandlerVeviSfiChk::HandlerVeviSfiChk(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFICHK"), false, parent, true, false, false)
{
    addPort(UDP);
}

void HandlerVeviSfiChk::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message);
}
