/*
 * Receives VBWX into the navigation store, with the output store as output; after flagged blocks
 * are invalidated, the data counts as valid only when no block was flagged.
 */
#include "handlervevivbwx.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"
#include "speedblocks.h"

HandlerVeviVbwx::HandlerVeviVbwx(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VBWX"), true, parent, true, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerVeviVbwx::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    const SpeedBlocks::Flags flagged = SpeedBlocks::invalidateFlaggedBlocks(message);
    setDataValid(!flagged.any);
    writeObjectProperties(message);
}
