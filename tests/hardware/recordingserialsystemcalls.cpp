/*
 * Wraps each serial system call. The call's name goes into calls and the arguments the checks
 * inspect are kept. The call then goes on to the base SerialPortSystemCalls, unless the fake is
 * set to answer it itself. The constructor installs the object as the instance and the destructor
 * restores the previous one, so only calls made during its lifetime are seen.
 */
#include "recordingserialsystemcalls.h"

#include <cerrno>
#include <termios.h>

RecordingSerialSystemCalls::RecordingSerialSystemCalls()
{
    m_previous = SerialPortSystemCalls::setInstance(this);
}

RecordingSerialSystemCalls::~RecordingSerialSystemCalls()
{
    SerialPortSystemCalls::setInstance(m_previous);
}

int RecordingSerialSystemCalls::openDevice(const char* path, int flags)
{
    calls << QStringLiteral("open");
    lastOpenFlags = flags;
    // The flags are recorded even when opening fails; a failure sets the chosen errno and returns
    // -1 without touching the device.
    if (failOpenWith != 0) {
        errno = failOpenWith;
        return -1;
    }
    return SerialPortSystemCalls::openDevice(path, flags);
}

int RecordingSerialSystemCalls::setAttributes(int fd, int when, const termios* attributes)
{
    // Only TCSANOW and TCSAFLUSH get their own names; any other value, TCSADRAIN included, is
    // "tcsetattr other".
    calls << (when == TCSANOW ? QStringLiteral("tcsetattr NOW") : when == TCSAFLUSH ? QStringLiteral("tcsetattr FLUSH")
                                                                                  : QStringLiteral("tcsetattr other"));
    // Kept before the real call, so it shows what the port asked for even where the terminal
    // changes or refuses it.
    lastAttributes = *attributes;
    return SerialPortSystemCalls::setAttributes(fd, when, attributes);
}

int RecordingSerialSystemCalls::drainOutput(int fd)
{
    calls << QStringLiteral("tcdrain");
    return SerialPortSystemCalls::drainOutput(fd);
}

int RecordingSerialSystemCalls::flushQueues(int fd, int queues)
{
    calls << (queues == TCIOFLUSH ? QStringLiteral("tcflush IO") : QStringLiteral("tcflush other"));
    return SerialPortSystemCalls::flushQueues(fd, queues);
}

int RecordingSerialSystemCalls::getModemLines(int fd, int* lines)
{
    calls << QStringLiteral("TIOCMGET");
    // With rs485Driver, modemLines stands in for the line state, so a value set through TIOCMSET
    // is returned by the next TIOCMGET.
    if (!rs485Driver)
        return SerialPortSystemCalls::getModemLines(fd, lines);
    *lines = modemLines;
    return 0;
}

int RecordingSerialSystemCalls::setModemLines(int fd, const int* lines)
{
    calls << QStringLiteral("TIOCMSET");
    if (!rs485Driver)
        return SerialPortSystemCalls::setModemLines(fd, lines);
    modemLines = *lines;
    return 0;
}

int RecordingSerialSystemCalls::readRs485(int fd, serial_rs485* config)
{
    calls << QStringLiteral("TIOCGRS485");
    // driverRs485 plays the driver's stored settings: reads return it whole and writes replace it
    // whole.
    if (!rs485Driver)
        return SerialPortSystemCalls::readRs485(fd, config);
    *config = driverRs485;
    return 0;
}

int RecordingSerialSystemCalls::writeRs485(int fd, const serial_rs485* config)
{
    calls << QStringLiteral("TIOCSRS485");
    if (!rs485Driver)
        return SerialPortSystemCalls::writeRs485(fd, config);
    driverRs485 = *config;
    return 0;
}
