#include "handlervevidevstart.h"

HandlerVeviDevStart::HandlerVeviDevStart(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("DEVSTART"), false, parent, true, false, false)
{
    addPort(UDP);
}
