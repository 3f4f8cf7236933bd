#include "handlergsa.h"

#include "nmea/nmeadata.h"

HandlerGsa::HandlerGsa(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GSA"), true, parent, false, false, false)
{
    setSentAsReceived();
}
