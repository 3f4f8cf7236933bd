/*
 * Sends the extension switch its one-byte commands over a bus the caller already opened: 0
 * switches every channel off, and channel + 1 selects one.
 */
#include "i2c_switch.h"

#include "hardware/boarddeviceio.h"

#include <QDebug>

bool I2C_Switch::resetSwitchOnExtension(int fd)
{
    BoardDeviceIo& io = BoardDeviceIo::instance();
    io.i2cSetTimeout(fd, 1);
    if (!io.i2cSelectSlave(fd, kAddress)) {
        qDebug() << "ERROR, I2C ioctl error for SWITCH extension";
        return false;
    }
    return io.smbusWriteByte(fd, 0);
}

bool I2C_Switch::enableSwitchOnExtension(int fd, int channel)
{
    BoardDeviceIo& io = BoardDeviceIo::instance();
    if (!io.i2cSelectSlave(fd, kAddress)) {
        qDebug() << "ERROR, I2C ioctl error for SWITCH extension";
        return false;
    }
    // Channel 0 is sent as 1 and channel 2 as 3. A write failure is logged here, while
    // resetSwitchOnExtension only returns it.
    if (!io.smbusWriteByte(fd, static_cast<quint8>(channel + 1))) {
        qDebug() << "ERROR, I2C enable error for SWITCH extension";
        return false;
    }
    return true;
}
