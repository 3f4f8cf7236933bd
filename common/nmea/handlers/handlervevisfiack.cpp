#include "handlervevisfiack.h"

HandlerVeviSfiAck::HandlerVeviSfiAck(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFIACK"), false, parent, true, false, false)
{
    addPort(UDP);
}
