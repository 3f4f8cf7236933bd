/*
 * Binds the VLW handler to the navigation store, with the output-data singleton as its output
 * object.
 */
#include "handlervlw.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerVlw::HandlerVlw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VLW"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}
