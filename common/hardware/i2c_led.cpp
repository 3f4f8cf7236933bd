#include "i2c_led.h"

#include "hardware/boarddeviceio.h"
#include "hardware/i2c.h"

#include <QDebug>

I2C_LED::I2C_LED() = default;
I2C_LED::~I2C_LED() = default;

I2C_LED* I2C_LED::getInstance()
{
    static I2C_LED instance;
    return &instance;
}

bool I2C_LED::init(int fd)
{
    BoardDeviceIo& io = BoardDeviceIo::instance();
    if (!io.i2cSelectSlave(fd, kAddress)) {
        qDebug() << "ERROR, I2C ioctl error 1 for init leds";
        return false;
    }
    m_busFd = fd;
    if (!io.smbusWriteByteData(fd, 3, 0x83)) {
        qDebug() << "ERROR, I2C ioctl error 2 for init leds";
        return false;
    }
    return true;
}

void I2C_LED::closeBus()
{
    m_ownBus.reset();
    m_busFd = -1;
    m_lastFailedOpen.invalidate();
}

bool I2C_LED::busRetryDue() const
{
    return !m_lastFailedOpen.isValid() || m_lastFailedOpen.elapsed() >= m_busRetryIntervalMs;
}

bool I2C_LED::openBus()
{
    // The LEDs change about twice a second: a missing bus is reported once,
    // not at every pattern.
    const bool firstFailure = !m_lastFailedOpen.isValid();
    auto bus = std::make_unique<I2C>();
    const int fd = bus->init(firstFailure);
    if (fd < 0) {
        if (firstFailure)
            qDebug() << "ERROR, setLeds error 1";
        m_lastFailedOpen.start();
        return false;
    }
    if (!firstFailure)
        qDebug() << "I2C bus of the LEDs opened";
    m_lastFailedOpen.invalidate();
    m_ownBus = std::move(bus);
    return init(fd);
}

bool I2C_LED::setLeds(unsigned char leds)
{
    // Nothing else opens the bus for the expander: without this the pattern
    // would go to descriptor 0 and never reach the LEDs.
    if (m_busFd < 0 && (!busRetryDue() || !openBus()))
        return false;
    BoardDeviceIo& io = BoardDeviceIo::instance();
    if (!io.i2cSelectSlave(m_busFd, kAddress)) {
        qDebug() << "ERROR, setLeds error 1";
        return false;
    }
    return io.smbusWriteByteData(m_busFd, 1, static_cast<quint8>(leds | 0x1C));
}
