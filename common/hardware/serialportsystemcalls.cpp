/*
 * Wraps each operating-system call a serial port needs in a virtual method that forwards unchanged
 * to the POSIX call, so results and errno are those of the call. instance() hands out an object
 * installed with setInstance when there is one, else one real object made on first use.
 */
#include "serialportsystemcalls.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Not owned here; the installer keeps it alive while it is installed.
SerialPortSystemCalls* g_override = nullptr;
}

int SerialPortSystemCalls::openDevice(const char* path, int flags)
{
    return ::open(path, flags);
}

int SerialPortSystemCalls::closeDevice(int fd)
{
    return ::close(fd);
}

ssize_t SerialPortSystemCalls::readDevice(int fd, void* data, size_t size)
{
    return ::read(fd, data, size);
}

ssize_t SerialPortSystemCalls::writeDevice(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int SerialPortSystemCalls::getAttributes(int fd, termios* attributes)
{
    return ::tcgetattr(fd, attributes);
}

int SerialPortSystemCalls::setAttributes(int fd, int when, const termios* attributes)
{
    return ::tcsetattr(fd, when, attributes);
}

int SerialPortSystemCalls::drainOutput(int fd)
{
    return ::tcdrain(fd);
}

int SerialPortSystemCalls::flushQueues(int fd, int queues)
{
    return ::tcflush(fd, queues);
}

int SerialPortSystemCalls::setFileFlags(int fd, int flags)
{
    return ::fcntl(fd, F_SETFL, flags);
}

long SerialPortSystemCalls::disabledCharacter(int fd)
{
    return ::fpathconf(fd, _PC_VDISABLE);
}

int SerialPortSystemCalls::bytesWaiting(int fd, int* count)
{
    return ::ioctl(fd, FIONREAD, count);
}

int SerialPortSystemCalls::getModemLines(int fd, int* lines)
{
    return ::ioctl(fd, TIOCMGET, lines);
}

int SerialPortSystemCalls::setModemLines(int fd, const int* lines)
{
    return ::ioctl(fd, TIOCMSET, lines);
}

int SerialPortSystemCalls::readRs485(int fd, serial_rs485* config)
{
    return ::ioctl(fd, TIOCGRS485, config);
}

int SerialPortSystemCalls::writeRs485(int fd, const serial_rs485* config)
{
    return ::ioctl(fd, TIOCSRS485, config);
}

short SerialPortSystemCalls::pendingEvents(int fd)
{
    // A timeout of 0 makes poll return at once instead of waiting for an event.
    pollfd entry{fd, POLLIN, 0};
    // A failed poll and no pending event both give 0.
    if (::poll(&entry, 1, 0) <= 0)
        return 0;
    return entry.revents;
}

SerialPortSystemCalls& SerialPortSystemCalls::instance()
{
    // Made on first use and kept for the whole process, whatever override comes and goes.
    static SerialPortSystemCalls real;
    return g_override ? *g_override : real;
}

SerialPortSystemCalls* SerialPortSystemCalls::setInstance(SerialPortSystemCalls* calls)
{
    // The previous override is returned so that a test can put it back when done.
    SerialPortSystemCalls* previous = g_override;
    g_override = calls;
    return previous;
}
