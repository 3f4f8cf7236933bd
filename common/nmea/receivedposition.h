#pragma once

#include <QString>

class NmeaMessage;

// The received sentences that carry a position (GGA, GLL, RMC): a latitude
// or longitude that is no position refuses the sentence, and a body longer
// than we may send is shortened before it is sent again.
class ReceivedPosition
{
public:
    // The end of parsing a position sentence whose fields took body: refuses
    // a latitude or longitude that is no position (NmeaInvalidValue) and
    // cuts body so that the sentence sent again keeps to 82 characters
    // (NmeaWrongFieldLength when it cannot). The latitude is field
    // latitudeField, the longitude two fields later.
    static int finishParsing(const NmeaMessage* message, QString* body, int latitudeField);
    // True for ddmm.mmm (dddmm.mmm) values that name a point within
    // maxDegrees: minutes below 60, not negative.
    static bool isInRange(double degreesAndMinutes, int maxDegrees);
    // Cuts body so that the sentence sent again under a two-letter talker
    // keeps to 82 characters: the number with the most decimals beyond four
    // (latitude and longitude) or one (any other number) loses its last,
    // until the sentence fits. False when it cannot fit.
    static bool fitToSend(QString* body, int latitudeField);
};
