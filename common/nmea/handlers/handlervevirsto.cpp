/*
 * Any received RSTO, whatever its fields, makes the navigation store emit a new total of 0.
 */
#include "handlervevirsto.h"

#include "nmea/nmeadata.h"

HandlerVeviRsto::HandlerVeviRsto(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("RSTO"), false, parent, true, false, false)
{
}

void HandlerVeviRsto::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    emit NmeaData::instance()->totalSetSignal(0);
}
