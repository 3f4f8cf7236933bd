#include "handlervtg.h"

#include "nmea/nmeadata.h"

HandlerVtg::HandlerVtg(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VTG"), true, parent, false, false, false)
{
    setSentAsReceived();
}
