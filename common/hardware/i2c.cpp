/*
 * Opens the I2C bus through the board device I/O once, and closes it on destruction only if it
 * opened.
 */
#include "i2c.h"

#include "hardware/boarddeviceio.h"

#include <QDebug>

I2C::~I2C()
{
    if (m_open)
        BoardDeviceIo::instance().closeDevice(m_fd);
}

// A second call while open returns the same descriptor; a failed open leaves the object closed, so
// a later call tries again.
int I2C::init(bool reportFailure)
{
    if (m_open)
        return m_fd;
    m_fd = BoardDeviceIo::instance().openReadWrite(QString::fromLatin1(busPath()));
    m_open = m_fd >= 0;
    if (!m_open) {
        if (reportFailure)
            qDebug() << "ERROR, I2C open()";
        m_fd = -1;
    }
    return m_fd;
}
