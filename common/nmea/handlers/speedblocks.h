#pragma once

class NmeaData;
class NmeaMessage;

// The speed blocks of the VBW family of sentences: each status field and the
// speeds it qualifies.
namespace SpeedBlocks {

struct Flags
{
    bool any = false;   // some block is flagged "V"
    bool water = false; // the water-speed block is flagged "V"
    bool vouched = false; // some block's status is "A"
};

// Marks every speed whose status is not "A" invalid, so that no store takes
// it; such a speed keeps its stored value, which then ages out.
Flags invalidateFlaggedBlocks(const NmeaMessage* message);

// Lapses the store's longitudinal and transverse water speed at once.
void invalidateStoredWaterSpeed(NmeaData* store);

} // namespace SpeedBlocks
