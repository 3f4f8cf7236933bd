#pragma once

#include <QString>

class NmeaMessage;

// The received sentences that carry a position (GGA, GLL, RMC): a latitude
// or longitude that is no position refuses the sentence, and a body longer
// than we may send is shortened before it is sent again.
class ReceivedPosition
{
public:
    // NmeaInvalidValue when the valid Latitude or Longitude field of message
    // is no position: minutes of 60 or more, more than 90 (180) degrees, or
    // negative. Else NmeaNoError.
    static int checkRange(const NmeaMessage* message);
    // True for ddmm.mmm (dddmm.mmm) texts read as values that name a point
    // within maxDegrees.
    static bool isInRange(double degreesAndMinutes, int maxDegrees);
    // body, cut so that the sentence sent again under a two-letter talker
    // keeps to 82 characters: the number with the most decimals beyond four
    // (latitude at latitudeField, longitude two fields later) or one (any
    // other number) loses its last, until the sentence fits.
    static QString bodyToSendAgain(const QString& body, int latitudeField);
};
