/*
 * Checks a transceiver record's length, its start and its header words; reason turns the verdict
 * into the words the log uses.
 */
#include "measurementrecordcheck.h"

#include <QtEndian>

namespace {
// Bytes of a record besides its samples: the header and five closing bytes.
const int kOverhead = 41;
const int kFixedWordsOffset = 6;
const int kSampleCountOffset = 20;

quint16 wordAt(const QByteArray& record, int offset)
{
    return qFromLittleEndian<quint16>(record.constData() + offset);
}
} // namespace

MeasurementRecordCheck::Verdict MeasurementRecordCheck::check(const QByteArray& record, int expectedLength)
{
    // The size test also makes sure every header offset read below lies inside the record.
    if (record.size() != expectedLength || !record.startsWith("$NLRD") || record.size() < kOverhead)
        return Verdict::NotWhole;
    // A 1041-byte record carries (1041 − 41) / 2 = 500 samples. The division drops an odd byte, so
    // 1042 bytes also expect 500.
    const int samples = (record.size() - kOverhead) / 2;
    // The little-endian words at offsets 6 and 8 must be 0xFFFF and 0, and the word at offset 20
    // must equal the sample count.
    if (wordAt(record, kFixedWordsOffset) != 0xFFFF || wordAt(record, kFixedWordsOffset + 2) != 0
        || wordAt(record, kSampleCountOffset) != samples)
        return Verdict::HeaderMismatch;
    return Verdict::Whole;
}

QString MeasurementRecordCheck::reason(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Whole:
        return QStringLiteral("whole");
    case Verdict::NotWhole:
        return QStringLiteral("not a whole record of the expected length");
    case Verdict::HeaderMismatch:
        return QStringLiteral("its header is not that of a record of its length");
    }
    // Reached only for a value outside the enum.
    return QString();
}
