/*
 * Any received RSTT, whatever its fields, makes the navigation store emit a new trip of 0.
 */
#include "handlervevirstt.h"

#include "nmea/nmeadata.h"

HandlerVeviRstt::HandlerVeviRstt(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("RSTT"), false, parent, true, false, false)
{
}

void HandlerVeviRstt::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    emit NmeaData::instance()->tripSetSignal(0);
}
