#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <vector>

// Echo images as the junction box sends them to the scope: a 36-byte sensor
// header, little-endian 16-bit samples and a 5-byte trailer.
namespace ScopeImages {

struct Header
{
    int channelCode = 0; // frequency index, + 1000 for channel 2
    int pulseWidth = 300;
    int startingPosition = 0;
    int sampleCount = 2500;
    int resolution = 4; // cm: 2500 samples make 100 m
    int ultrasonicSpeed = 1500;
    int fiveVolt = 100;
    int supply = 480;
    int transmit = 600;
    int thirtyVolt = 600;
};

inline void put(QByteArray& data, int offset, int value)
{
    qToLittleEndian<quint16>(quint16(value), data.data() + offset);
}

inline QByteArray samples(const std::vector<int>& values)
{
    QByteArray data(int(values.size()) * 2, '\0');
    for (std::size_t i = 0; i < values.size(); ++i)
        put(data, int(i) * 2, values[i]);
    return data;
}

inline QByteArray rawImage(const Header& header, const std::vector<int>& values)
{
    QByteArray data(36, '\0');
    put(data, 10, header.channelCode);
    put(data, 12, header.pulseWidth);
    put(data, 18, header.startingPosition);
    put(data, 20, header.sampleCount);
    put(data, 22, header.resolution);
    put(data, 24, header.ultrasonicSpeed);
    put(data, 28, header.fiveVolt);
    put(data, 30, header.supply);
    put(data, 32, header.transmit);
    put(data, 34, header.thirtyVolt);
    return data + samples(values) + QByteArray(5, '\x7f');
}

// 2500 samples: a faint noise floor with a bottom echo at `bottom`.
inline std::vector<int> echo(int bottom, int peak)
{
    std::vector<int> values(2500);
    for (int i = 0; i < 2500; ++i)
        values[std::size_t(i)] = 60 + (i * 37) % 40;
    for (int i = bottom; i < bottom + 40 && i < 2500; ++i)
        values[std::size_t(i)] = peak - (i - bottom) * peak / 60;
    return values;
}

// The history-point text that travels with a raw image: date, time and the
// channel's measured values.
inline QString pointText(int noiseLevel, double bestSnr, int bestIndex, double minSnr, int startingIndex,
                         int bottomIndex, int windowWidth)
{
    return QStringLiteral("13-12-2026,09-00-00-000,20,20,20,100,%1,120,%2,900,%3,1.5,%4,40,%5,%6,%7")
        .arg(noiseLevel)
        .arg(bestSnr)
        .arg(bestIndex)
        .arg(minSnr)
        .arg(startingIndex)
        .arg(bottomIndex)
        .arg(windowWidth);
}

} // namespace ScopeImages
