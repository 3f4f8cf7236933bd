/*
 * Constructs the SFITKN handler and adds the UDP port, nothing more.
 */
#include "handlervevisfitkn.h"

HandlerVeviSfiTkn::HandlerVeviSfiTkn(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFITKN"), false, parent, true, false, false)
{
    addPort(UDP);
}
