#include "handlergga.h"

#include "nmea/nmeadata.h"

HandlerGga::HandlerGga(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GGA"), true, parent, false, false, false)
{
    setSentAsReceived();
}
