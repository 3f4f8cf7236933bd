/*
 * Registers the ERRORTABLE sentence type with no data object and adds the UDP port.
 */
#include "handlervevierrortable.h"

HandlerVeviErrortable::HandlerVeviErrortable(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ERRORTABLE"), false, parent, true, false, false)
{
    addPort(UDP);
}
