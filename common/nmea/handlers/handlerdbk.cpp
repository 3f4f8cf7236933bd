/*
 * Binds DBK to the navigation store and ignores every received DBK sentence.
 */
#include "handlerdbk.h"

#include "nmea/nmeadata.h"

HandlerDbk::HandlerDbk(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DBK"), true, parent, false, false, false)
{
}

void HandlerDbk::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message);
}
