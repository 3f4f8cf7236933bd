#pragma once

#include <QByteArray>
#include <QString>

// Whether a measurement record from the transceiver board has the layout of
// one: a whole record of the expected length that starts with "$NLRD", whose
// header holds the board's fixed words and the number of samples it carries.
// A record that fails never reaches the processing. The samples themselves
// are not judged: whatever a converter gives, up to its full scale, the
// processing holds at its own largest value.
class MeasurementRecordCheck
{
public:
    enum class Verdict {
        Whole,
        NotWhole,       // cut short, too long, or not a record at all
        HeaderMismatch, // fixed words or the sample count not those of a record of this length
    };

    static Verdict check(const QByteArray& record, int expectedLength);
    // The reason as the log names it.
    static QString reason(Verdict verdict);
};
