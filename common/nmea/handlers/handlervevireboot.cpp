#include "handlervevireboot.h"

HandlerVeviReboot::HandlerVeviReboot(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("REBOOT"), false, parent, true, false, false)
{
    addPort(UDP);
}
