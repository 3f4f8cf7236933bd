#pragma once

#include "logging/rawechodatafile.h"
#include "testhelpers.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Transceiver measurement records and raw echo data files made of them, for
// the replay tests.
namespace ReplayFile {

struct Record
{
    int frequency = 0;
    int pulseWidth = 200;
    int outputPower = 1000;
    int gain = 0;
    int startingPosition = 0;
    int points = 100;
    int resolution = 20;
    int firstSample = 0;
    // Samples actually stored; -1: as many as points.
    int storedSamples = -1;
};

// "$NLRD," and the record fields at their offsets, samples firstSample,
// firstSample + 1, ... from offset 36, and the five closing bytes.
inline QByteArray record(const Record& r)
{
    QByteArray data("$NLRD,");
    auto put = [&data](int value) {
        char bytes[2];
        qToLittleEndian(quint16(value), bytes);
        data.append(bytes, 2);
    };
    put(0xFFFF);
    put(0);
    for (int value : {r.frequency, r.pulseWidth, r.outputPower, r.gain, r.startingPosition, r.points, r.resolution,
                      1500, 65})
        put(value);
    data.append(8, '\0');
    const int stored = r.storedSamples < 0 ? r.points : r.storedSamples;
    for (int i = 0; i < stored; ++i)
        put(r.firstSample + i);
    data.append("\r\n*00", 5);
    return data;
}

inline QByteArray entries(const QList<QByteArray>& records)
{
    QByteArray bytes;
    for (const QByteArray& r : records)
        bytes += RawEchoDataFile::encode(RawEchoDataFile::Header(), r);
    return bytes;
}

inline const char* path()
{
    return "/opt/EchoData.bin";
}

inline void remove()
{
    QFile::remove(RootPath::resolve(QString::fromLatin1(path())));
}

inline bool write(const QByteArray& bytes)
{
    return EsTest::writeBoardFile(QString::fromLatin1(path()), bytes);
}

} // namespace ReplayFile
