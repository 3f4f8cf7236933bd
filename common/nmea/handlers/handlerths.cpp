#include "handlerths.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerThs::HandlerThs(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("THS"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
