/*
 * Binds CUR to the navigation store for reception, with NmeaOutputData as its output object.
 */
#include "handlercur.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerCur::HandlerCur(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("CUR"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
