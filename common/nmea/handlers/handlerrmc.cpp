#include "handlerrmc.h"

#include "nmea/nmeadata.h"

HandlerRmc::HandlerRmc(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("RMC"), false, parent, false, false, false)
{
    setSentAsReceived();
}
