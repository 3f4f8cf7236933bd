/*
 * Opens a spidev device through the board's device layer, pushes the stored bus settings to it,
 * and runs transfer lists as one or more messages. init() must succeed before spiReadWrite(),
 * which splits the list into messages of at most kMaxTransfersPerMessage transfers. Each transfer
 * overrides speed, word size, chip-select change and delay only where these differ from the device
 * setting.
 */
#include "spi_device.h"

#include "hardware/boarddeviceio.h"

#include <QDebug>

SPI_Device::SPI_Device(int deviceNumber, QString busPath, QObject* parent)
    : QObject(parent)
    , m_deviceNumber(deviceNumber)
    , m_busPath(std::move(busPath))
    , m_devicePath(m_busPath + QLatin1Char('.') + QString::number(deviceNumber))
{
}

SPI_Device::~SPI_Device()
{
    if (m_fd >= 0)
        BoardDeviceIo::instance().closeDevice(m_fd);
}

bool SPI_Device::init(int speed, int mode, int bitsPerWord, int csChange, int lsbFirst)
{
    qDebug() << "SPI init started";
    // With -1 the stored value stays, so a repeated init() with defaults writes the same settings
    // again.
    if (speed != -1)
        m_speed = speed;
    if (mode != -1)
        m_mode = mode;
    if (bitsPerWord != -1)
        m_bitsPerWord = bitsPerWord;
    if (csChange != -1)
        m_csChange = csChange;
    if (lsbFirst != -1)
        m_lsbFirst = lsbFirst;

    BoardDeviceIo& io = BoardDeviceIo::instance();
    // An open descriptor is reused, and a failed settings step below leaves it open.
    if (m_fd < 0) {
        m_fd = io.openReadWrite(m_devicePath);
        if (m_fd < 0) {
            qDebug() << "Error init SPI";
            return false;
        }
    }
    using Setting = BoardDeviceIo::SpiSetting;
    // The chip-select change is not written here; sendMessage applies it per transfer.
    const struct {
        Setting setting;
        quint32 value;
        const char* error;
    } steps[] = {
        { Setting::Mode, static_cast<quint32>(m_mode), "Error 1 SPI_IOC_MESSAGE" },
        { Setting::BitsPerWord, static_cast<quint32>(m_bitsPerWord), "Error 3 SPI_IOC_MESSAGE" },
        { Setting::MaxSpeedHz, static_cast<quint32>(m_speed), "Error 5 SPI_IOC_MESSAGE" },
        { Setting::LsbFirst, static_cast<quint32>(m_lsbFirst), "Error 7 SPI_IOC_MESSAGE" },
    };
    for (const auto& step : steps) {
        if (!io.spiWriteSetting(m_fd, step.setting, step.value)) {
            qDebug() << step.error;
            return false;
        }
    }
    qDebug() << "SPI init end";
    return true;
}

bool SPI_Device::spiReadWrite(TransferList& transfers, int speed, int bitsPerWord, bool csChange, int delayUsecs)
{
    // Example: 1200 transfers go out as 511, 511 and 178. An empty list sends nothing and returns
    // true. The first failing message stops the loop after earlier messages have already run.
    for (size_t first = 0; first < transfers.size(); first += kMaxTransfersPerMessage) {
        const size_t count = qMin<size_t>(kMaxTransfersPerMessage, transfers.size() - first);
        if (!sendMessage(transfers, first, count, speed, bitsPerWord, csChange, delayUsecs)) {
            qDebug().noquote() << "SPI device: " + m_devicePath + " - Error in SPI transfer!";
            return false;
        }
    }
    return true;
}

bool SPI_Device::sendMessage(
    TransferList& transfers, size_t first, size_t count, int speed, int bitsPerWord, bool csChange, int delayUsecs)
{
    std::vector<BoardDeviceIo::SpiTransfer> message(count);
    for (size_t i = 0; i < count; ++i) {
        std::vector<unsigned char>& bytes = transfers[first + i];
        BoardDeviceIo::SpiTransfer& record = message[i];
        // The record points into the caller's vector, so the received bytes land in the same
        // storage the list holds.
        record.buffer = bytes.data();
        record.length = static_cast<quint32>(bytes.size());
        // Fields left 0 take the device setting (and no chip-select change).
        if (speed != m_speed)
            record.speedHz = static_cast<quint32>(speed);
        if (bitsPerWord != m_bitsPerWord)
            record.bitsPerWord = static_cast<quint8>(bitsPerWord);
        if (static_cast<int>(csChange) != m_csChange)
            record.csChange = csChange ? 1 : 0;
        if (delayUsecs != -1)
            record.delayUsecs = static_cast<quint16>(delayUsecs);
    }
    // Any result below count, including a negative error, counts as failure.
    return BoardDeviceIo::instance().spiMessage(m_fd, message) >= static_cast<int>(count);
}
