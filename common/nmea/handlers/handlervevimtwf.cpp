/*
 * Takes MTWF sentences: each received one is announced to the navigation store as valid through
 * mtwfReceived and then written into it, with no field checks.
 */
#include "handlervevimtwf.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerVeviMtwf::HandlerVeviMtwf(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("MTWF"), true, parent, true, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerVeviMtwf::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    emit NmeaData::instance()->mtwfReceived(true);
    writeObjectProperties(message);
}
