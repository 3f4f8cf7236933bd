/*
 * Drives one pin through the sysfs GPIO files. The constructor exports the pin number, then writes
 * direction and edge in the pin's folder; the state setters write its value file. Each public
 * method takes the pin's own mutex, and setStateLocked is the shared body for callers already
 * holding it, because the mutex is not recursive. An output reports its last written level from
 * memory, while an input reads the value file on every call.
 */
#include "gpio.h"

#include "system/rootpath.h"

#include <QDebug>
#include <QFile>

GPIO::GPIO(QString name, QString number, int direction)
    : m_name(std::move(name))
    , m_number(std::move(number))
{
    // Export comes first, because the pin's direction, edge and value files appear only after its
    // number is written to the export file.
    exportGpio();
    setGpioDirection(direction);
    setEdge(QStringLiteral("both"));
    setActiveHigh();
}

GPIO::GPIO(const GPIO& other)
{
    *this = other;
}

GPIO& GPIO::operator=(const GPIO& other)
{
    if (this == &other)
        return *this;
    // Both mutexes are locked together with deadlock avoidance, so two pins assigned to each other
    // from different threads cannot block. The mutex itself is never copied.
    std::scoped_lock locks(m_lock, other.m_lock);
    m_name = other.m_name;
    m_number = other.m_number;
    m_edge = other.m_edge;
    m_direction = other.m_direction;
    m_state = other.m_state;
    m_activeHigh = other.m_activeHigh;
    return *this;
}

QString GPIO::name() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_name;
}

QString GPIO::number() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_number;
}

QString GPIO::edge() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_edge;
}

int GPIO::direction() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_direction;
}

void GPIO::exportGpio()
{
    std::lock_guard<std::mutex> lock(m_lock);
    writeText(gpioFolder() + QStringLiteral("/export"), m_number);
}

void GPIO::setGpioDirection(int direction)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_direction = direction;
    writeText(pinFile(QStringLiteral("direction")), direction != 0 ? QStringLiteral("in") : QStringLiteral("out"));
}

void GPIO::setEdge(QString edge)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_edge = std::move(edge);
    // An output pin keeps the kernel's edge setting.
    if (isInput())
        writeText(pinFile(QStringLiteral("edge")), m_edge);
}

void GPIO::setState(bool state)
{
    std::lock_guard<std::mutex> lock(m_lock);
    setStateLocked(state);
}

void GPIO::setStateLocked(bool state)
{
    if (isInput())
        return;
    // With active-low polarity the written level is the inverse of the request: setState(true)
    // writes "0". m_state keeps the written level, not the requested one.
    m_state = m_activeHigh ? state : !state;
    writeText(pinFile(QStringLiteral("value")), m_state ? QStringLiteral("1") : QStringLiteral("0"));
}

void GPIO::set()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // In both polarities set() ends up writing "1" and reset() "0", because active-low passes
    // false, which the inversion turns back into 1.
    setStateLocked(m_activeHigh);
}

void GPIO::reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    setStateLocked(!m_activeHigh);
}

void GPIO::invert()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (isInput())
        return;
    // Flips the written level in either polarity: a pin at 1 goes to 0, and one at 0 goes to 1.
    setStateLocked(m_state ? !m_activeHigh : m_activeHigh);
}

bool GPIO::getState()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!isInput())
        return m_state;
    const QString path = RootPath::resolve(pinFile(QStringLiteral("value")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << path;
        return false;
    }
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    // The value file holds "0" or "1" plus a newline; anything other than "1", or a file that
    // cannot be opened, reads as false.
    return line == "1";
}

bool GPIO::getActiveHigh() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_activeHigh;
}

void GPIO::setActiveHigh()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_activeHigh = true;
}

void GPIO::setActiveLow()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_activeHigh = false;
}

QString GPIO::pinFile(const QString& file) const
{
    // Pin folders are "pio" plus the pin name, so "E24" gives pioE24 inside the GPIO folder.
    return gpioFolder() + QStringLiteral("/pio") + m_name + QLatin1Char('/') + file;
}

void GPIO::writeText(const QString& boardPath, const QString& text)
{
    const QString path = RootPath::resolve(boardPath);
    QFile file(path);
    // Failures are only logged, so the caller never learns that a write did not happen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "Could not open file for writing";
        qDebug().noquote() << path;
        return;
    }
    file.write(text.toLatin1());
    file.flush();
    file.close();
}
