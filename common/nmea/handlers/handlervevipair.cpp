#include "handlervevipair.h"

HandlerVeviPair::HandlerVeviPair(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("PAIR"), false, parent, true, false, false)
{
    addPort(UDP);
}
