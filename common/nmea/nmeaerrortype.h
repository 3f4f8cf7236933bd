#pragma once

// Numbers of the errors a received sentence can have. The sentence checks
// produce them and the communication error counters count them per port;
// 5 and 8 have counters but nothing produces them.
enum NmeaErrorType : int {
    NmeaNoError = 0,
    NmeaChecksumError = 1,
    NmeaFramingError = 2,
    NmeaAddressFieldError = 3,
    NmeaWrongFieldLengthError = 4,
    NmeaInvalidValueError = 6,
    NmeaTooLongError = 7
};
