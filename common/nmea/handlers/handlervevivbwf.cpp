/*
 * Receives VBWF into the navigation store, with the output store as output. After flagged blocks
 * are invalidated, validity and vbwfReceived follow the water flag alone; an invalid water flag
 * also lapses the stored water speed before the properties are written.
 */
#include "handlervevivbwf.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"
#include "speedblocks.h"

HandlerVeviVbwf::HandlerVeviVbwf(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VBWF"), true, parent, true, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerVeviVbwf::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    const SpeedBlocks::Flags flagged = SpeedBlocks::invalidateFlaggedBlocks(message);
    const bool valid = !flagged.water;
    setDataValid(valid);
    NmeaData* store = NmeaData::instance();
    emit store->vbwfReceived(valid);
    if (!valid)
        SpeedBlocks::invalidateStoredWaterSpeed(store);
    writeObjectProperties(message);
}
