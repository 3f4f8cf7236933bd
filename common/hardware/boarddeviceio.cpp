/*
 * Implements the board device access with POSIX open/close and Linux i2c-dev and spidev ioctls.
 * Every SMBus call goes through smbusAccess, which fills an i2c_smbus_ioctl_data and issues
 * I2C_SMBUS. The boolean wrappers test the ioctl result for >= 0, while the block read and
 * spiMessage return counts. instance() hands out the override installed by setInstance if there is
 * one, otherwise a function-local real object, so callers that always go through instance() reach
 * a test fake.
 */
#include "boarddeviceio.h"

#include "system/rootpath.h"

#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
// Not owned. While null, instance() returns the real object.
BoardDeviceIo* g_override = nullptr;

// Returns the raw ioctl result: -1 with errno set on failure.
int smbusAccess(int fd, char readWrite, quint8 command, int size, i2c_smbus_data* data)
{
    i2c_smbus_ioctl_data args;
    args.read_write = readWrite;
    args.command = command;
    args.size = size;
    args.data = data;
    return ioctl(fd, I2C_SMBUS, &args);
}
} // namespace

int BoardDeviceIo::openReadWrite(const QString& boardPath)
{
    const QByteArray path = QFile::encodeName(RootPath::resolve(boardPath));
    // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
    return ::open(path.constData(), O_RDWR | O_CLOEXEC);
}

void BoardDeviceIo::closeDevice(int fd)
{
    // Negative descriptors, such as the -1 from a failed open, are ignored.
    if (fd >= 0)
        ::close(fd);
}

bool BoardDeviceIo::i2cSelectSlave(int fd, int address)
{
    return ioctl(fd, I2C_SLAVE, address) >= 0;
}

bool BoardDeviceIo::i2cSetTimeout(int fd, int timeout)
{
    return ioctl(fd, I2C_TIMEOUT, timeout) >= 0;
}

bool BoardDeviceIo::smbusWriteByte(int fd, quint8 value)
{
    // The single byte travels as the SMBus command field with no data block.
    return smbusAccess(fd, I2C_SMBUS_WRITE, value, I2C_SMBUS_BYTE, nullptr) >= 0;
}

bool BoardDeviceIo::smbusWriteByteData(int fd, quint8 command, quint8 value)
{
    i2c_smbus_data data;
    data.byte = value;
    return smbusAccess(fd, I2C_SMBUS_WRITE, command, I2C_SMBUS_BYTE_DATA, &data) >= 0;
}

bool BoardDeviceIo::smbusWriteWordData(int fd, quint8 command, quint16 value)
{
    i2c_smbus_data data;
    data.word = value;
    return smbusAccess(fd, I2C_SMBUS_WRITE, command, I2C_SMBUS_WORD_DATA, &data) >= 0;
}

int BoardDeviceIo::smbusReadI2cBlockData(int fd, quint8 command, quint8 length, unsigned char* data)
{
    // Requests above the kernel's block maximum are cut to it, so block[0] never asks for more
    // than the union can hold.
    if (length > I2C_SMBUS_BLOCK_MAX)
        length = I2C_SMBUS_BLOCK_MAX;
    i2c_smbus_data block;
    // block[0] carries the requested length in and the kernel's byte count out. The data itself
    // starts at block[1].
    block.block[0] = length;
    const int size = length == 32 ? I2C_SMBUS_I2C_BLOCK_BROKEN : I2C_SMBUS_I2C_BLOCK_DATA;
    if (smbusAccess(fd, I2C_SMBUS_READ, command, size, &block) < 0)
        return -1;
    // The count is capped at the requested length, so memcpy never writes past a caller buffer
    // sized for length bytes.
    const int count = qMin<int>(block.block[0], length);
    std::memcpy(data, &block.block[1], static_cast<size_t>(count));
    return count;
}

bool BoardDeviceIo::spiWriteSetting(int fd, SpiSetting setting, quint32 value)
{
    // Mode, bits per word and LSB-first take a one-byte argument, so the value is truncated. Only
    // the maximum speed passes the full 32-bit value.
    quint8 byte = static_cast<quint8>(value);
    switch (setting) {
    case SpiSetting::Mode:
        return ioctl(fd, SPI_IOC_WR_MODE, &byte) >= 0;
    case SpiSetting::BitsPerWord:
        return ioctl(fd, SPI_IOC_WR_BITS_PER_WORD, &byte) >= 0;
    case SpiSetting::MaxSpeedHz:
        return ioctl(fd, SPI_IOC_WR_MAX_SPEED_HZ, &value) >= 0;
    case SpiSetting::LsbFirst:
        return ioctl(fd, SPI_IOC_WR_LSB_FIRST, &byte) >= 0;
    }
    // Reached only by a setting outside the four enumerators.
    return false;
}

int BoardDeviceIo::spiMessage(int fd, std::vector<SpiTransfer>& transfers)
{
    std::vector<spi_ioc_transfer> records(transfers.size());
    for (size_t i = 0; i < transfers.size(); ++i) {
        // Zeroing first leaves every field not copied below at zero.
        std::memset(&records[i], 0, sizeof(spi_ioc_transfer));
        // The kernel uses these addresses only during the ioctl, so the caller's buffers must stay
        // valid until spiMessage returns.
        records[i].tx_buf = reinterpret_cast<quintptr>(transfers[i].buffer);
        records[i].rx_buf = reinterpret_cast<quintptr>(transfers[i].buffer);
        records[i].len = transfers[i].length;
        records[i].speed_hz = transfers[i].speedHz;
        records[i].delay_usecs = transfers[i].delayUsecs;
        records[i].bits_per_word = transfers[i].bitsPerWord;
        records[i].cs_change = transfers[i].csChange;
    }
    // The transfer count is encoded into the request number itself.
    return ioctl(fd, SPI_IOC_MESSAGE(static_cast<unsigned>(records.size())), records.data());
}

BoardDeviceIo& BoardDeviceIo::instance()
{
    // A function-local static is constructed on first use and lives until the process exits.
    static BoardDeviceIo real;
    // The override is checked on every call, but a reference taken before setInstance still points
    // to the object it was taken from.
    return g_override ? *g_override : real;
}

BoardDeviceIo* BoardDeviceIo::setInstance(BoardDeviceIo* io)
{
    // Returning the previous pointer lets a caller put it back after use.
    BoardDeviceIo* previous = g_override;
    g_override = io;
    return previous;
}
