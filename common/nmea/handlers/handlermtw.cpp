#include "handlermtw.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerMtw::HandlerMtw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("MTW"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
