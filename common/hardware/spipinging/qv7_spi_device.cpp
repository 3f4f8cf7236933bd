/*
 * Talks to the speed log over SPI. Each command is padded to one 50-byte frame, and the reply
 * overwrites that frame. readQV7data decodes the reply into the cached speeds, trip, total and
 * temperature. The setters write trip and total back as 24-bit numbers.
 */
#include "qv7_spi_device.h"

#include <QDebug>

namespace
{
const size_t kFrameBytes = 50;
const unsigned char kReadCommand = 0x4B;
const unsigned char kSetCommand = 0x21;
const unsigned char kSyncArgument = 0x01;
const unsigned char kTripTotalArgument = 0x02;
const unsigned char kReplyMarker = 0xAA;
const size_t kMarkerOffset = 26;
const qint32 kInvalidSpeed = -9999;

// Reads a signed 32-bit number stored low byte first, so the bytes 2C 01 00 00 give 300.
qint32 int32At(const std::vector<unsigned char>& bytes, size_t offset)
{
    const quint32 value = quint32(bytes[offset]) | (quint32(bytes[offset + 1]) << 8)
                          | (quint32(bytes[offset + 2]) << 16) | (quint32(bytes[offset + 3]) << 24);
    return static_cast<qint32>(value);
}

void appendBigEndian24(std::vector<unsigned char>& bytes, float value)
{
    // Converts to hundredths, truncated toward zero, and sends the low 24 bits most significant
    // first: 12.5 becomes 1250, sent as 00 04 E2.
    const quint32 number = static_cast<quint32>(static_cast<qint32>(value * 100));
    bytes.push_back(static_cast<unsigned char>((number >> 16) & 0xFF));
    bytes.push_back(static_cast<unsigned char>((number >> 8) & 0xFF));
    bytes.push_back(static_cast<unsigned char>(number & 0xFF));
}
} // namespace

QV7_SPI_Device::QV7_SPI_Device(int deviceNumber, QString busPath, QObject* parent)
    : SPI_Device(deviceNumber, std::move(busPath), parent)
{
    setBusSettings(0, 8, 0);
}

bool QV7_SPI_Device::exchange(std::vector<unsigned char>& frame)
{
    frame.resize(kFrameBytes, 0);
    TransferList transfers{ frame };
    const bool ok = spiReadWrite(transfers, SPI_Speed(), SPI_BitsPerWord(), CS_change() != 0, -1);
    frame = transfers.front();
    return ok;
}

bool QV7_SPI_Device::readQV7data()
{
    std::vector<unsigned char> frame{ kReadCommand };
    const bool ok = exchange(frame);
    size_t base = 0;
    // The reply marker may sit at byte 26 or 27. Its position sets the offset of every field, so a
    // reply shifted by one byte still decodes.
    if (ok && frame[kMarkerOffset] == kReplyMarker)
        base = 0;
    else if (ok && frame[kMarkerOffset + 1] == kReplyMarker)
        base = 1;
    else {
        m_stwValid = false;
        return false;
    }
    // Only the through-water speed carries the invalid marker; the other fields are updated
    // regardless. Speeds and temperature are in tenths and trip and total in hundredths, so a raw
    // 300 gives 30.0.
    const qint32 stw = int32At(frame, base);
    if (stw == kInvalidSpeed) {
        m_stwValid = false;
    } else {
        m_stwValid = true;
        m_stwSpeed = stw / 10.0f;
    }
    m_fwdStwSpeed = int32At(frame, base + 4) / 10.0f;
    m_aftStwSpeed = int32At(frame, base + 9) / 10.0f;
    m_trip = int32At(frame, base + 14) / 100.0f;
    m_total = int32At(frame, base + 18) / 100.0f;
    m_temperature = int32At(frame, base + 22) / 10.0f;
    return true;
}

bool QV7_SPI_Device::sendSync()
{
    qDebug() << "**SYNC to QV7***";
    std::vector<unsigned char> frame{ kSetCommand, kSyncArgument };
    return exchange(frame);
}

bool QV7_SPI_Device::setTripTotalOnQV7()
{
    std::vector<unsigned char> frame{ kSetCommand, kTripTotalArgument };
    appendBigEndian24(frame, m_trip);
    appendBigEndian24(frame, m_total);
    return exchange(frame);
}

void QV7_SPI_Device::setTrip(float trip)
{
    // Reads first so that the total sent along is the device's current one. If the read fails, the
    // cached total is sent instead.
    readQV7data();
    m_trip = trip;
    setTripTotalOnQV7();
}

void QV7_SPI_Device::setTripTotal(float trip, float total)
{
    m_trip = trip;
    m_total = total;
    setTripTotalOnQV7();
}
