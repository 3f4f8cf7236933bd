#include "handlerhdt.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerHdt::HandlerHdt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("HDT"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
