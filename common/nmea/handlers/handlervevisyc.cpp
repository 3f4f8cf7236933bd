/*
 * Constructs the SYC handler with no data object and no port added.
 */
#include "handlervevisyc.h"

HandlerVeviSyc::HandlerVeviSyc(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SYC"), false, parent, true, false, false)
{
}
