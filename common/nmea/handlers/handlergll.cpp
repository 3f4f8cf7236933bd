#include "handlergll.h"

#include "nmea/nmeadata.h"

HandlerGll::HandlerGll(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GLL"), true, parent, false, false, false)
{
    setSentAsReceived();
}
