#include "handlervevivmpcgter.h"

HandlerVeviVmpcgter::HandlerVeviVmpcgter(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("VMPCGTER"), false, parent, true, false, false)
{
}
