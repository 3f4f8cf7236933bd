/*
 * Binds DBS to the navigation store and ignores every received DBS sentence.
 */
#include "handlerdbs.h"

#include "nmea/nmeadata.h"

HandlerDbs::HandlerDbs(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DBS"), true, parent, false, false, false)
{
}

void HandlerDbs::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message);
}
