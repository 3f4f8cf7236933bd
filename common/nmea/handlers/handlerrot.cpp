#include "handlerrot.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerRot::HandlerRot(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("ROT"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
