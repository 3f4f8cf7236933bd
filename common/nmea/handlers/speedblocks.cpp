/*
 * Walks the status field of each speed block and invalidates each speed whose status is not "A",
 * recording in the flags what the statuses said. A second helper lapses both stored water speeds
 * together.
 */
#include "speedblocks.h"

#include "nmea/nmeadata.h"
#include "nmea/sentencetext.h"

#include <QLatin1String>

namespace {

struct StatusAndSpeeds
{
    const char* status;
    const char* speeds[2];
};

// Only the first entry is treated as the water-speed block that sets flags.water, so reordering
// the table changes which block that is.
const StatusAndSpeeds qualifiedSpeeds[] = {
    {"StatusWaterSpeed", {"LongitudinalWaterSpeed", "TransverseWaterSpeed"}},
    {"StatusGroundSpeed", {"LongitudinalGroundSpeed", "TransverseGroundSpeed"}},
    {"StatusSternWaterSpeed", {"SternTransverseWaterSpeed", nullptr}},
    {"StatusSternGroundSpeed", {"SternTransverseGroundSpeed", nullptr}},
    {"Qv7StatusWaterSpeed", {"Qv7LongitudinalWaterSpeed", nullptr}},
};

} // namespace

namespace SpeedBlocks {

Flags invalidateFlaggedBlocks(const NmeaMessage* message)
{
    Flags flags;
    for (const StatusAndSpeeds& entry : qualifiedSpeeds) {
        const QString status = SentenceText::receivedText(message, entry.status);
        // An "A" block keeps its speeds. A "V" block has its speeds invalidated and sets any. An
        // empty or other status also loses its speeds but sets no flag.
        if (status == QLatin1String("A")) {
            flags.vouched = true;
            continue;
        }
        if (status == QLatin1String("V")) {
            flags.any = true;
            if (&entry == &qualifiedSpeeds[0])
                flags.water = true;
        }
        // Single-speed blocks hold a null second name, which is skipped.
        for (const char* speed : entry.speeds) {
            if (speed)
                SentenceText::invalidate(message, speed);
        }
    }
    return flags;
}

void invalidateStoredWaterSpeed(NmeaData* store)
{
    if (ValidatedProperty* speed = store->getLongitudinalWaterSpeed())
        speed->setValid(false);
    if (ValidatedProperty* speed = store->getTransverseWaterSpeed())
        speed->setValid(false);
}

} // namespace SpeedBlocks
