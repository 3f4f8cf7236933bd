#include "handlerdtm.h"

#include "nmea/nmeadata.h"

HandlerDtm::HandlerDtm(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DTM"), true, parent, false, false, false)
{
    setSentAsReceived();
}
