#include "handlervbw.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerVbw::HandlerVbw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VBW"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
