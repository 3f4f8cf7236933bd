#pragma once

#include <QMetaType>

// Numbers of received-sentence errors, shared by the sentence checks and the
// communication error counters. 5 is not used.
enum NmeaErrorType : int {
    NmeaNoError = 0,
    NmeaChecksumError = 1,      // no "*", not two characters after it, or a wrong checksum
    NmeaFramingError = 2,       // empty, wrong start character or no CR LF at the end
    NmeaAddressFieldError = 3,  // address field too short (proprietary) or not five characters
    NmeaWrongFieldLength = 4,   // a field broke a length rule
    NmeaInvalidValue = 6,       // a field value was refused
    NmeaTooLong = 7             // longer than 82 characters (GGA excepted)
};

Q_DECLARE_METATYPE(NmeaErrorType)
