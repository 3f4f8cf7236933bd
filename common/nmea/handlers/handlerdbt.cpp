/*
 * Binds DBT to the navigation store and ignores every received DBT sentence.
 */
#include "handlerdbt.h"

#include "nmea/nmeadata.h"

HandlerDbt::HandlerDbt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DBT"), true, parent, false, false, false)
{
}

void HandlerDbt::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message);
}
