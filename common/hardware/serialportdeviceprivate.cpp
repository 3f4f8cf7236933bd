/*
 * Holds one serial port's settings and descriptor and turns them into terminal-device calls, each
 * made through sys() so that a test can replace them. The setters only store a value and mark a
 * dirty bit; openDevice puts the line into raw mode, then updatePortSettings writes every marked
 * setting, so values set before opening take effect at open and later ones at the next update.
 * Reading takes bytes first from readBuffer, which takeArrivedBytes fills when the notifier fires,
 * then from the driver. Writing never waits and counts what the line refused, and closeDevice
 * restores the attributes found at opening unless the device was lost.
 */
#include "serialportdeviceprivate.h"

#include "serialportsystemcalls.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Looked up on every call, so an instance installed with setInstance after the port was made is
// still used.
SerialPortSystemCalls& sys()
{
    return SerialPortSystemCalls::instance();
}

// Adds a space between text and value unless the text already ends in one: "stop bits: " stays as
// it is, "baudRate:" gets one.
void warnWith(const char* text, long value)
{
    const QString message = QString::fromLatin1(text);
    qWarning().noquote() << (message.endsWith(' ') ? message : message + ' ') + QString::number(value);
}

// Rates POSIX systems know but other platforms of the device family do not.
bool isPortabilityRate(int rate)
{
    switch (rate) {
    case 50: case 75: case 134: case 150: case 200: case 1800: case 230400: case 460800:
    case 500000: case 576000: case 921600: case 1000000: case 1152000: case 1500000:
    case 2000000: case 2500000: case 3000000: case 3500000: case 4000000:
        return true;
    default:
        return false;
    }
}

bool isCommonRate(int rate)
{
    switch (rate) {
    case 110: case 300: case 600: case 1200: case 2400: case 4800: case 9600: case 19200:
    case 38400: case 57600: case 115200:
        return true;
    default:
        return false;
    }
}

// Only rates that passed setBaudRate reach this, so the default branch is met by 4000000 alone.
speed_t speedCode(int rate)
{
    switch (rate) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    default: return B4000000;
    }
}

// dataBits is kept between 5 and 8 by setDataBits; space parity can ask for dataBits + 1, which
// applyLineSettings caps at 8.
tcflag_t characterSize(int bits)
{
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

} // namespace

// The junction-box flag is read once here and is const afterwards, so every later choice between
// flushing and draining, or TCSANOW and TCSAFLUSH, uses this one answer.
SerialPortDevicePrivate::SerialPortDevicePrivate(SerialPortDevice::QueryMode mode)
    : queryMode(mode)
    , junctionBoxBuild(SystemInformation::instance().isSoftwareJB())
{
    readBuffer.reserve(4096);
}

bool SerialPortDevicePrivate::setBaudRate(BaudRateType rate)
{
    // An unchanged value returns false and leaves dirty alone, so nothing is rewritten to the
    // device.
    if (rate == baudRate)
        return false;
    if (isPortabilityRate(rate)) {
        warnWith("SerialPortDevice Portability Warning: Windows does not support baudRate:", rate);
    } else if (!isCommonRate(rate)) {
        warnWith("SerialPortDevice does not support baudRate:", rate);
        return false;
    }
    baudRate = rate;
    dirty |= DirtyBaudRate;
    return true;
}

bool SerialPortDevicePrivate::setDataBits(DataBitsType bits)
{
    if (bits == dataBits)
        return false;
    if (bits < DATA_5 || bits > DATA_8) {
        warnWith("SerialPortDevice does not support Data bits:", bits);
        return false;
    }
    // 5 data bits and 2 stop bits are refused in either order, so moving from 8N2 to 5N1 needs
    // setStopBits(STOP_1) before setDataBits(DATA_5).
    if (bits == DATA_5 && stopBits == STOP_2) {
        qWarning() << "SerialPortDevice: 5 Data bits cannot be used with 2 stop bits.";
        return false;
    }
    dataBits = bits;
    dirty |= DirtyDataBits;
    return true;
}

bool SerialPortDevicePrivate::setParity(ParityType value)
{
    if (value == parity)
        return false;
    if (value == PAR_SPACE && dataBits == DATA_8)
        qWarning() << "Space parity with 8 data bits is not supported by POSIX systems.";
    else if (value < PAR_NONE || value > PAR_SPACE)
        warnWith("SerialPortDevice does not support Parity:", value);
    // Both warnings only inform; the value is stored and marked in every case.
    parity = value;
    dirty |= DirtyParity;
    return true;
}

bool SerialPortDevicePrivate::setStopBits(StopBitsType value)
{
    if (value == stopBits)
        return false;
    if (value != STOP_1 && value != STOP_2) {
        warnWith("SerialPortDevice does not support stop bits: ", value);
        return false;
    }
    if (value == STOP_2 && dataBits == DATA_5) {
        qWarning() << "SerialPortDevice: 2 stop bits cannot be used with 5 data bits";
        return false;
    }
    stopBits = value;
    dirty |= DirtyStopBits;
    return true;
}

bool SerialPortDevicePrivate::setFlowControl(FlowType flow)
{
    if (flow == flowControl)
        return false;
    flowControl = flow;
    dirty |= DirtyFlowControl;
    return true;
}

bool SerialPortDevicePrivate::setTimeout(long millisec)
{
    if (millisec == timeoutMs)
        return false;
    timeoutMs = millisec;
    dirty |= DirtyTimeout;
    return true;
}

bool SerialPortDevicePrivate::setUseRs485(bool use)
{
    if (use == useRs485)
        return false;
    useRs485 = use;
    dirty |= DirtyRs485;
    return true;
}

QString SerialPortDevicePrivate::devicePath() const
{
    // An absolute name is kept as given, and "ttyS3" becomes "/dev/ttyS3" before RootPath resolves
    // it.
    const QString boardPath = portName.startsWith('/') ? portName : QStringLiteral("/dev/") + portName;
    return RootPath::resolve(boardPath);
}

bool SerialPortDevicePrivate::openDevice()
{
    const QString path = devicePath();
    // O_NOCTTY keeps the line from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open from waiting on the modem lines.
    const int opened = sys().openDevice(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (opened < 0) {
        const int error = errno;
        // translateOpenErrno turns the errno into a port error code, so lastError is never NoError
        // after a failed open.
        setError(translateOpenErrno(error));
        qWarning().noquote() << "SerialPortDevice: cannot open" << path + ':' << QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    fd = opened;
    if (sys().getAttributes(fd, &savedAttributes) < 0) {
        // Without terminal settings this is no serial line (a plain file, a pipe).
        const int error = errno;
        sys().closeDevice(fd);
        // fd returns to 0, the value it holds whenever the port is closed.
        fd = 0;
        setError(SerialPortDevice::InvalidDevice);
        qWarning().noquote() << "SerialPortDevice:" << path << "is no terminal device:"
                             << QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    fdOpen = true;

    // savedAttributes stays untouched, so closeDevice can give the line back as it was found.
    currentAttributes = savedAttributes;
    cfmakeraw(&currentAttributes);
    // CREAD switches the receiver on and CLOCAL ignores the modem control lines, so reading works
    // without a carrier.
    currentAttributes.c_cflag |= CREAD | CLOCAL;
    currentAttributes.c_lflag &= ~(ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG);
    currentAttributes.c_iflag &= ~(INPCK | IGNPAR | PARMRK | ISTRIP | ICRNL | IXANY);
    currentAttributes.c_oflag &= ~OPOST;
    // With VMIN 0 a read may return with no bytes instead of waiting for a count; VTIME is set
    // later from the timeout.
    currentAttributes.c_cc[VMIN] = 0;
    const long disabled = sys().disabledCharacter(fd);
    // fpathconf gives -1 when the device reports no such value, and _POSIX_VDISABLE is then used.
    const cc_t off = disabled < 0 ? cc_t(_POSIX_VDISABLE) : cc_t(disabled);
    // Interrupt, quit, start, stop and suspend characters are switched off so that every byte
    // value reaches the reader as data.
    currentAttributes.c_cc[VINTR] = off;
    currentAttributes.c_cc[VQUIT] = off;
    currentAttributes.c_cc[VSTART] = off;
    currentAttributes.c_cc[VSTOP] = off;
    currentAttributes.c_cc[VSUSP] = off;

    // Marking everything dirty makes updatePortSettings apply every stored setting, including
    // those set while the port was closed.
    dirty = DirtyAll;
    updatePortSettings();
    return true;
}

void SerialPortDevicePrivate::closeDevice(bool lost)
{
    if (!fdOpen)
        return;
    // A device that is gone can neither drain nor take settings; waiting for it could hang.
    if (!lost) {
        // The junction box discards queued input and output; other builds wait until output has
        // been sent.
        if (junctionBoxBuild)
            sys().flushQueues(fd, TCIOFLUSH);
        else
            sys().drainOutput(fd);
        sys().setAttributes(fd, setAttributesWhen(), &savedAttributes);
    }
    sys().closeDevice(fd);
    fd = 0;
    fdOpen = false;
    // Bytes buffered but not read are dropped, so they never appear after the next open.
    readBuffer.clear();
}

void SerialPortDevicePrivate::updatePortSettings()
{
    // While closed, the dirty bits are kept and wait for openDevice.
    if (!fdOpen || dirty == 0)
        return;
    // This runs before the mask test because space parity adds DirtyDataBits to dirty while it
    // runs.
    applyLineSettings();
    // Any flag below 0x0100, DirtyRs485 included, writes the terminal attributes; DirtyTimeout has
    // its own step.
    if (dirty & 0x00FF)
        sys().setAttributes(fd, setAttributesWhen(), &currentAttributes);
    if (dirty & DirtyTimeout)
        applyTimeout();
    if (!junctionBoxBuild && (dirty & DirtyRs485))
        applyRs485();
    // Cleared only after all steps, so each step sees the bits set at entry.
    dirty = 0;
}

void SerialPortDevicePrivate::applyLineSettings()
{
    termios& t = currentAttributes;
    if (dirty & DirtyBaudRate) {
        // Input and output speed are always set to the same rate.
        cfsetispeed(&t, speedCode(baudRate));
        cfsetospeed(&t, speedCode(baudRate));
    }
    if (dirty & DirtyParity) {
        switch (parity) {
        case PAR_NONE:
            t.c_cflag &= ~PARENB;
            break;
        case PAR_ODD:
            t.c_cflag |= PARENB | PARODD;
            break;
        case PAR_EVEN:
            t.c_cflag |= PARENB;
            t.c_cflag &= ~PARODD;
            break;
        case PAR_SPACE:
            // Space parity has no termios flag of its own; it is made from the character size, so
            // the data-bits step must run even when only parity changed.
            dirty |= DirtyDataBits;
            break;
        }
    }
    if (dirty & DirtyDataBits) {
        int size = dataBits;
        if (parity == PAR_SPACE) {
            // Space parity is one more data bit that is always 0.
            t.c_cflag &= ~PARENB;
            // With 7 data bits and space parity the line uses CS8 and PARENB cleared; with 8 data
            // bits qMin(9, 8) keeps CS8.
            size = qMin(dataBits + 1, 8);
        }
        t.c_cflag = (t.c_cflag & ~CSIZE) | characterSize(size);
    }
    if (dirty & DirtyStopBits) {
        if (stopBits == STOP_2)
            t.c_cflag |= CSTOPB;
        else
            t.c_cflag &= ~CSTOPB;
    }
    if (dirty & DirtyFlowControl) {
        switch (flowControl) {
        case FLOW_OFF:
            t.c_cflag &= ~CRTSCTS;
            t.c_iflag &= ~(IXON | IXOFF | IXANY);
            break;
        case FLOW_HARDWARE:
            t.c_cflag |= CRTSCTS;
            t.c_iflag &= ~(IXON | IXOFF | IXANY);
            break;
        case FLOW_XONXOFF:
            t.c_cflag &= ~CRTSCTS;
            t.c_iflag |= IXON | IXOFF | IXANY;
            break;
        }
    }
}

void SerialPortDevicePrivate::applyTimeout()
{
    // Writes stay non-blocking whatever the timeout: a line that cannot take
    // more must never hold up the thread that writes (the main thread).
    sys().setFileFlags(fd, O_NONBLOCK);
    // The attributes are read back from the driver first, so only VTIME differs from what the
    // device holds.
    sys().getAttributes(fd, &currentAttributes);
    // VTIME counts tenths of a second, so 250 ms gives 2 and any timeout under 100 ms gives 0.
    currentAttributes.c_cc[VTIME] = cc_t(timeoutMs / 100);
    sys().setAttributes(fd, setAttributesWhen(), &currentAttributes);
}

void SerialPortDevicePrivate::applyRs485()
{
    serial_rs485 config;
    // Zeroed before the read so that the flags start from a known state whatever the ioctl leaves.
    std::memset(&config, 0, sizeof config);
    if (sys().readRs485(fd, &config) < 0) {
        qWarning() << "Error when reading serial_rs485!";
        std::memset(&config, 0, sizeof config);
    }
    if (useRs485) {
        config.flags |= SER_RS485_ENABLED;
    } else {
        config.flags &= ~SER_RS485_ENABLED;
        // Turning RS-485 off also drops RTS, which the driver may have been driving for
        // transmission.
        setModemLine(TIOCM_RTS, false);
    }
    if (sys().writeRs485(fd, &config) < 0)
        qWarning() << "Error when writing serial_rs485!";
}

int SerialPortDevicePrivate::setAttributesWhen() const
{
    // TCSANOW applies settings at once; TCSAFLUSH waits until output is sent and discards unread
    // input.
    return junctionBoxBuild ? TCSANOW : TCSAFLUSH;
}

bool SerialPortDevicePrivate::flushOutput()
{
    if (!fdOpen)
        return false;
    if (junctionBoxBuild) {
        // On the junction box this reports success whatever tcflush returns.
        sys().flushQueues(fd, TCIOFLUSH);
        return true;
    }
    return sys().drainOutput(fd) == 0;
}

qint64 SerialPortDevicePrivate::bytesWaitingInDriver() const
{
    int count = 0;
    // -1 means the FIONREAD query itself failed, not that nothing waits.
    if (sys().bytesWaiting(fd, &count) < 0)
        return -1;
    return count;
}

qint64 SerialPortDevicePrivate::readInto(char* data, qint64 maxSize)
{
    // Buffered bytes come first, then the driver: with 3 bytes buffered and maxSize 10, 3 are
    // copied and up to 7 more are read.
    const qint64 fromBuffer = qMin<qint64>(readBuffer.size(), maxSize);
    if (fromBuffer > 0) {
        std::memcpy(data, readBuffer.constData(), size_t(fromBuffer));
        readBuffer.remove(0, int(fromBuffer));
    }
    if (fromBuffer == maxSize)
        return fromBuffer;
    const ssize_t got = sys().readDevice(fd, data + fromBuffer, size_t(maxSize - fromBuffer));
    if (got >= 0)
        return fromBuffer + got;
    // EAGAIN or EINTR means nothing waits right now, which is not an error; what came from the
    // buffer is returned.
    if (errno == EAGAIN || errno == EINTR)
        return fromBuffer;
    setError(SerialPortDevice::ReadFailed);
    // Bytes already copied from the buffer are still returned, so a failed driver read loses none
    // of them.
    return fromBuffer > 0 ? fromBuffer : -1;
}

qint64 SerialPortDevicePrivate::writeFrom(const char* data, qint64 size)
{
    ssize_t written = sys().writeDevice(fd, data, size_t(size));
    if (written < 0) {
        if (errno != EAGAIN && errno != EINTR) {
            setError(SerialPortDevice::WriteFailed);
            return -1;
        }
        // A full output queue is handled like a short write: nothing was written and everything is
        // dropped.
        written = 0;
    }
    // What the line's output queue cannot take now is dropped, never kept:
    // a slow or unread port would otherwise hold memory without bound.
    if (written < size) {
        // droppedBytes counts from the port's creation, so the warning appears once per port, at
        // the first drop.
        if (droppedBytes == 0)
            qWarning().noquote() << "SerialPortDevice:" << portName << "cannot keep up; output is dropped and counted";
        // Writing 100 bytes of which 60 are taken adds 40 here, and 60 is returned.
        droppedBytes += size - written;
    }
    return written;
}

SerialPortDevicePrivate::Arrival SerialPortDevicePrivate::takeArrivedBytes()
{
    int count = 0;
    if (sys().bytesWaiting(fd, &count) < 0) {
        qWarning().noquote() << "SerialPortDevice:" << portName << "lost:" << QString::fromLocal8Bit(std::strerror(errno));
        return Arrival::DeviceLost;
    }
    // The notifier fired yet nothing waits; a zero-timeout poll tells a hang-up or error from an
    // empty wake-up.
    if (count <= 0) {
        // Woken without bytes: the line hung up or the device went away.
        if (sys().pendingEvents(fd) & (POLLHUP | POLLERR | POLLNVAL)) {
            qWarning().noquote() << "SerialPortDevice:" << portName << "lost: hang-up";
            return Arrival::DeviceLost;
        }
        return Arrival::Nothing;
    }
    const int held = readBuffer.size();
    if (readBuffer.capacity() < held + count) {
        // Capacity at least doubles: with 100 bytes held, 5000 arriving and capacity 4096, it
        // grows to 8192.
        int capacity = qMax(4096, readBuffer.capacity());
        while (capacity < held + count)
            capacity *= 2;
        readBuffer.reserve(capacity);
    }
    readBuffer.resize(held + count);
    const ssize_t got = sys().readDevice(fd, readBuffer.data() + held, size_t(count));
    // errno is saved at once, before resize or a warning could change it.
    const int error = errno;
    // The buffer shrinks to what was really read; a failed read leaves it at its old size.
    readBuffer.resize(held + int(qMax<ssize_t>(got, 0)));
    if (got > 0)
        return Arrival::Bytes;
    if (got < 0 && error != EAGAIN && error != EINTR) {
        qWarning().noquote() << "SerialPortDevice:" << portName << "lost:" << QString::fromLocal8Bit(std::strerror(error));
        return Arrival::DeviceLost;
    }
    return Arrival::Nothing;
}

int SerialPortDevicePrivate::modemLines()
{
    int lines = 0;
    // 0 stands for both a closed port and a failed query.
    if (!fdOpen || sys().getModemLines(fd, &lines) < 0)
        return 0;
    return lines;
}

void SerialPortDevicePrivate::setModemLine(int line, bool set)
{
    int lines = 0;
    // Read, change, write back: only the given line bit changes, the other modem lines keep their
    // state.
    if (sys().getModemLines(fd, &lines) < 0)
        return;
    if (set)
        lines |= line;
    else
        lines &= ~line;
    sys().setModemLines(fd, &lines);
}

void SerialPortDevicePrivate::setError(int code)
{
    lastError = code;
}

int SerialPortDevicePrivate::translateOpenErrno(int error) const
{
    switch (error) {
    case EINTR:
        return SerialPortDevice::CaughtNonBlockedSignal;
    case EBADF:
    case ENOTTY:
        return SerialPortDevice::InvalidFd;
    case ENOMEM:
        return SerialPortDevice::NoMemory;
    case EACCES:
        return SerialPortDevice::PermissionDenied;
    case EAGAIN:
        // EAGAIN becomes AccessDenied, whose text says the device is already locked.
        return SerialPortDevice::AccessDenied;
    // A failed opening must never read as "No Error has occurred".
    case ENOENT:
        return SerialPortDevice::FileNotFound;
    case ENXIO:
    case ENODEV:
        return SerialPortDevice::InvalidDevice;
    default:
        // Any other errno still yields an error code, never NoError.
        return SerialPortDevice::InvalidFd;
    }
}

// The numbers match the Error enumeration of SerialPortDevice; only FileNotFound names the port in
// its text.
QString SerialPortDevicePrivate::errorText(int code, const QString& name)
{
    const char* const context = "SerialPortDevice";
    switch (code) {
    case 0: return QCoreApplication::translate(context, "No Error has occurred");
    case 1: return QCoreApplication::translate(context, "Invalid file descriptor (port was not opened correctly)");
    case 2: return QCoreApplication::translate(context, "Unable to allocate memory tables (POSIX)");
    case 3: return QCoreApplication::translate(context, "Caught a non-blocked signal (POSIX)");
    case 4: return QCoreApplication::translate(context, "Operation timed out (POSIX)");
    case 5: return QCoreApplication::translate(context, "The file opened by the port is not a valid device");
    case 6: return QCoreApplication::translate(context, "The port detected a break condition");
    case 7:
        return QCoreApplication::translate(
            context, "The port detected a framing error (usually caused by incorrect baud rate settings)");
    case 8: return QCoreApplication::translate(context, "There was an I/O error while communicating with the port");
    case 9: return QCoreApplication::translate(context, "Character buffer overrun");
    case 10: return QCoreApplication::translate(context, "Receive buffer overflow");
    case 11: return QCoreApplication::translate(context, "The port detected a parity error in the received data");
    case 12: return QCoreApplication::translate(context, "Transmit buffer overflow");
    case 13: return QCoreApplication::translate(context, "General read operation failure");
    case 14: return QCoreApplication::translate(context, "General write operation failure");
    case 15: return QCoreApplication::translate(context, "The %1 file doesn't exists").arg(name);
    case 16: return QCoreApplication::translate(context, "Permission denied");
    case 17: return QCoreApplication::translate(context, "Device is already locked");
    default: return QCoreApplication::translate(context, "Unknown error: %1").arg(code);
    }
}
