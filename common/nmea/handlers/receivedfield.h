#pragma once

class NmeaMessage;
class QString;

// Reads and marks single fields of a received sentence, for the handlers
// that decide by a status or mode field whether a sentence is usable.
class ReceivedField
{
public:
    // The text of a field that holds a received value; empty for a field
    // that is absent or invalid (an empty field leaves it invalid).
    static QString text(const NmeaMessage* message, const char* name);
    // The value of a valid integer field; fallback otherwise.
    static int intValue(const NmeaMessage* message, const char* name, int fallback);
    // Makes the field invalid, so that no store takes it.
    static void invalidate(const NmeaMessage* message, const char* name);
};
