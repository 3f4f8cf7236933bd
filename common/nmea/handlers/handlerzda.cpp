#include "handlerzda.h"

#include "nmea/nmeadata.h"
#include "nmea/zdadata.h"

HandlerZda::HandlerZda(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getDateTimeObject(), QStringLiteral("ZDA"), true, parent, false, false, false)
{
}
