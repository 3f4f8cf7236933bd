#pragma once

class NmeaMessage;

// The time of day that a position sentence (GGA, GLL, RMC) carries moves the
// unit's clock, so it is taken by the rule that ZDA follows: only from the
// configured time source. From any other sender the position is stored
// without its time.
class PositionTime
{
public:
    // Leaves the sentence's time for the store only when its sender is the
    // configured time source.
    static void keepOnlyFromTimeSource(NmeaMessage* message);
};
