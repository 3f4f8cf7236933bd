#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The one way the programs reach the board's character devices (i2c-dev and
// spidev): opening, the ioctls and the SMBus transfers, one call each. Paths
// are board paths, resolved under the root prefix. Tests install a recording
// fake with setInstance().
class BoardDeviceIo
{
public:
    // One full-duplex transfer of a spidev message: the received bytes
    // replace the sent ones in the buffer. Zero fields take the device setting.
    struct SpiTransfer {
        unsigned char* buffer = nullptr;
        quint32 length = 0;
        quint32 speedHz = 0;
        quint16 delayUsecs = 0;
        quint8 bitsPerWord = 0;
        quint8 csChange = 0;
    };

    enum class SpiSetting { Mode, BitsPerWord, MaxSpeedHz, LsbFirst };

    virtual ~BoardDeviceIo() = default;

    // Opens the device for reading and writing; the descriptor or -1.
    virtual int openReadWrite(const QString& boardPath);
    virtual void closeDevice(int fd);

    // i2c-dev: I2C_SLAVE and I2C_TIMEOUT.
    virtual bool i2cSelectSlave(int fd, int address);
    virtual bool i2cSetTimeout(int fd, int timeout);
    // SMBus transfers; true when the kernel accepted them.
    virtual bool smbusWriteByte(int fd, quint8 value);
    virtual bool smbusWriteByteData(int fd, quint8 command, quint8 value);
    virtual bool smbusWriteWordData(int fd, quint8 command, quint16 value);
    // Reads up to length (at most 32) bytes into data; the count read or -1.
    virtual int smbusReadI2cBlockData(int fd, quint8 command, quint8 length, unsigned char* data);

    // spidev: one of the SPI_IOC_WR_* settings.
    virtual bool spiWriteSetting(int fd, SpiSetting setting, quint32 value);
    // SPI_IOC_MESSAGE with the transfers; the kernel's result (-1 on error).
    virtual int spiMessage(int fd, std::vector<SpiTransfer>& transfers);

    static BoardDeviceIo& instance();
    // Replaces the device access for the whole process (not owned); nullptr
    // restores the real one. Returns the one installed before.
    static BoardDeviceIo* setInstance(BoardDeviceIo* io);
};
