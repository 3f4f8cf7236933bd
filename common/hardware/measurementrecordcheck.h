#pragma once

#include <QByteArray>
#include <QString>

// Whether a measurement record from the transceiver board can be what the
// board sent after a ping: a whole record of the expected length that starts
// with "$NLRD", whose header holds the board's fixed words and the number of
// samples it carries, and whose samples lie within what the board's
// receiver can give. A record that fails never reaches the processing: its
// samples would feed the noise estimate, the filters, the bottom detection
// and the automatic functions with what no sea can return.
class MeasurementRecordCheck
{
public:
    enum class Verdict {
        Whole,
        NotWhole,         // cut short, too long, or not a record at all
        HeaderMismatch,   // fixed words or the sample count not those of a record of this length
        ImpossibleSample, // a sample above the board's largest
    };

    // The largest sample the board gives: its receiver saturates there, and
    // the processing holds every sample to it.
    static constexpr quint16 kLargestSample = 65278;

    static Verdict check(const QByteArray& record, int expectedLength);
    // The reason as the log names it.
    static QString reason(Verdict verdict);
};
