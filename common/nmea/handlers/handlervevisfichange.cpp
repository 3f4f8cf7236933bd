#include "handlervevisfichange.h"

HandlerVeviSfiChange::HandlerVeviSfiChange(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFICHANGE"), false, parent, true, false, false)
{
    addPort(UDP);
}
