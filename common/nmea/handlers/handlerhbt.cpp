#include "handlerhbt.h"

HandlerHbt::HandlerHbt(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("HBT"), true, parent, false, false, false)
{
    // A heartbeat every 30 ticks of the periodic sender, always on the network.
    setSendingIntervalFactor(30);
    addPort(UDP);
}
