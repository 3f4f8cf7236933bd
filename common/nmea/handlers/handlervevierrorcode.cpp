/*
 * Registers the ERRORCODE sentence type with no data object and adds the UDP port.
 */
#include "handlervevierrorcode.h"

HandlerVeviErrorcode::HandlerVeviErrorcode(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ERRORCODE"), false, parent, true, false, false)
{
    addPort(UDP);
}
