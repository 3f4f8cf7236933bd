#include "handlerdpt.h"

#include "nmea/nmeadata.h"

HandlerDpt::HandlerDpt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DPT"), true, parent, false, false, false)
{
}
