/*
 * Handles ACK sentences with no bound object, marked as only forwarded.
 */
#include "handlerack.h"

HandlerAck::HandlerAck(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ACK"), false, parent, false, false, false)
{
    setIsJustForwarded(true);
}
