/*
 * Wraps a serial descriptor as a sequential QIODevice whose state lives in the private object,
 * guarded by its lock in each member. open asks the private object to open the device and, in
 * event-driven mode, watches the descriptor with a socket notifier whose signal runs _q_canRead.
 * That slot moves arrived bytes into the private read buffer and emits readyRead, or closes the
 * device when it was lost. QIODevice reads and writes go through readData and writeData to the
 * private object, and the setters push a setting to the port when the private setter accepts it.
 */
#include "serialportdevice.h"

#include "serialportdeviceprivate.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSocketNotifier>

#include <sys/ioctl.h>

// The constructors without a name use "/dev/ttyS0" and those without settings use the default
// PortSettings; all of them end in the last constructor.
SerialPortDevice::SerialPortDevice(QueryMode mode, QObject* parent)
    : SerialPortDevice(QStringLiteral("/dev/ttyS0"), PortSettings(), mode, parent)
{
}

SerialPortDevice::SerialPortDevice(const QString& name, QueryMode mode, QObject* parent)
    : SerialPortDevice(name, PortSettings(), mode, parent)
{
}

SerialPortDevice::SerialPortDevice(const PortSettings& settings, QueryMode mode, QObject* parent)
    : SerialPortDevice(QStringLiteral("/dev/ttyS0"), settings, mode, parent)
{
}

SerialPortDevice::SerialPortDevice(const QString& name, const PortSettings& settings, QueryMode mode,
                                   QObject* parent)
    : QIODevice(parent)
    , d(new SerialPortDevicePrivate(mode))
{
    // Only stores the settings: nothing is opened or applied to a device here.
    d->baudRate = settings.BaudRate;
    d->dataBits = settings.DataBits;
    d->parity = settings.Parity;
    d->stopBits = settings.StopBits;
    d->flowControl = settings.FlowControl;
    d->timeoutMs = settings.Timeout_Millisec;
    setQueryMode(mode);
    setPortName(name);
}

SerialPortDevice::~SerialPortDevice()
{
    if (isOpen())
        close();
}

QString SerialPortDevice::portName() const
{
    QMutexLocker locker(&d->lock);
    return d->portName;
}

SerialPortDevice::QueryMode SerialPortDevice::queryMode() const
{
    QMutexLocker locker(&d->lock);
    return d->queryMode;
}

BaudRateType SerialPortDevice::baudRate() const
{
    QMutexLocker locker(&d->lock);
    return d->baudRate;
}

DataBitsType SerialPortDevice::dataBits() const
{
    QMutexLocker locker(&d->lock);
    return d->dataBits;
}

ParityType SerialPortDevice::parity() const
{
    QMutexLocker locker(&d->lock);
    return d->parity;
}

StopBitsType SerialPortDevice::stopBits() const
{
    QMutexLocker locker(&d->lock);
    return d->stopBits;
}

FlowType SerialPortDevice::flowControl() const
{
    QMutexLocker locker(&d->lock);
    return d->flowControl;
}

long SerialPortDevice::timeout() const
{
    QMutexLocker locker(&d->lock);
    return d->timeoutMs;
}

bool SerialPortDevice::useRs485() const
{
    QMutexLocker locker(&d->lock);
    return d->useRs485;
}

bool SerialPortDevice::isSequential() const
{
    // A serial line has no position or size, so QIODevice treats it as a stream.
    return true;
}

bool SerialPortDevice::open(OpenMode mode)
{
    QMutexLocker locker(&d->lock);
    // A device that is already open is not opened again, even with a different mode; the call just
    // reports true.
    if (mode == NotOpen || isOpen())
        return isOpen();
    // When the private open fails, the QIODevice stays NotOpen and no notifier is made.
    if (!d->openDevice())
        return false;
    // Unbuffered: a Qt read-ahead would take bytes off the descriptor that no
    // notification then announces, leaving complete lines unread.
    QIODevice::open(mode | Unbuffered);
    // Only event-driven mode gets a notifier. It is a child of this device and is removed again in
    // closeDevice.
    if (d->queryMode == EventDriven) {
        d->readNotifier = new QSocketNotifier(d->fd, QSocketNotifier::Read, this);
        connect(d->readNotifier, &QSocketNotifier::activated, this, &SerialPortDevice::_q_canRead);
    }
    return isOpen();
}

void SerialPortDevice::close()
{
    closeDevice(false);
}

void SerialPortDevice::closeDevice(bool lost)
{
    QMutexLocker locker(&d->lock);
    if (!isOpen())
        return;
    // The QIODevice is marked closed first, so isOpen is already false while the private
    // descriptor is being closed.
    QIODevice::close();
    d->closeDevice(lost);
    if (d->readNotifier) {
        // May be the very notifier whose signal is being delivered.
        d->readNotifier->setEnabled(false);
        d->readNotifier->deleteLater();
        d->readNotifier = nullptr;
    }
}

qint64 SerialPortDevice::bytesAvailable() const
{
    QMutexLocker locker(&d->lock);
    if (!isOpen())
        return 0;
    // -1 means the driver could not be asked. Otherwise the total adds the bytes waiting in the
    // driver, the private read buffer and Qt's own buffer.
    const qint64 waiting = d->bytesWaitingInDriver();
    if (waiting < 0)
        return -1;
    return waiting + d->readBuffer.size() + QIODevice::bytesAvailable();
}

qint64 SerialPortDevice::bytesBuffered() const
{
    QMutexLocker locker(&d->lock);
    // Unlike bytesAvailable, this leaves out the bytes still in the driver, so it needs no query
    // of the device.
    return d->readBuffer.size() + QIODevice::bytesAvailable();
}

bool SerialPortDevice::canReadLine() const
{
    QMutexLocker locker(&d->lock);
    // A line counts as ready when a '\n' sits in either buffer; bytes still in the driver are not
    // looked at.
    return QIODevice::canReadLine() || d->readBuffer.contains('\n');
}

QByteArray SerialPortDevice::readAll()
{
    QMutexLocker locker(&d->lock);
    // bytesAvailable, and read through readData, take the same lock again while it is held here.
    // Both a driver error (-1) and zero give an empty array.
    const qint64 waiting = bytesAvailable();
    if (waiting <= 0)
        return QByteArray();
    return read(waiting);
}

bool SerialPortDevice::flush()
{
    QMutexLocker locker(&d->lock);
    // A closed port reports false without touching the device.
    return isOpen() && d->flushOutput();
}

int SerialPortDevice::lastError() const
{
    QMutexLocker locker(&d->lock);
    return d->lastError;
}

qint64 SerialPortDevice::droppedBytes() const
{
    QMutexLocker locker(&d->lock);
    return d->droppedBytes;
}

QString SerialPortDevice::errorString() const
{
    QMutexLocker locker(&d->lock);
    // The message is built from the last error code and the port name each time it is asked for.
    return SerialPortDevicePrivate::errorText(d->lastError, d->portName);
}

int SerialPortDevice::lineStatus()
{
    QMutexLocker locker(&d->lock);
    return d->modemLines();
}

void SerialPortDevice::setPortName(const QString& name)
{
    QMutexLocker locker(&d->lock);
    // Only stored here; nothing is reopened.
    d->portName = name;
}

void SerialPortDevice::setQueryMode(SerialPortDevice::QueryMode mode)
{
    QMutexLocker locker(&d->lock);
    d->queryMode = mode;
}

void SerialPortDevice::setBaudRate(BaudRateType rate)
{
    QMutexLocker locker(&d->lock);
    // The settings are sent to the port only when the private setter returns true; the other
    // setters below follow the same rule.
    if (d->setBaudRate(rate))
        d->updatePortSettings();
}

void SerialPortDevice::setDataBits(DataBitsType bits)
{
    QMutexLocker locker(&d->lock);
    if (d->setDataBits(bits))
        d->updatePortSettings();
}

void SerialPortDevice::setParity(ParityType parity)
{
    QMutexLocker locker(&d->lock);
    if (d->setParity(parity))
        d->updatePortSettings();
}

void SerialPortDevice::setStopBits(StopBitsType stopBits)
{
    QMutexLocker locker(&d->lock);
    if (d->setStopBits(stopBits))
        d->updatePortSettings();
}

void SerialPortDevice::setFlowControl(FlowType flow)
{
    QMutexLocker locker(&d->lock);
    if (d->setFlowControl(flow))
        d->updatePortSettings();
}

void SerialPortDevice::setTimeout(long millisec)
{
    QMutexLocker locker(&d->lock);
    if (d->setTimeout(millisec))
        d->updatePortSettings();
}

void SerialPortDevice::setUseRs485(bool use_rs485)
{
    QMutexLocker locker(&d->lock);
    if (d->setUseRs485(use_rs485))
        d->updatePortSettings();
}

void SerialPortDevice::setDtr(bool set)
{
    QMutexLocker locker(&d->lock);
    // While the port is closed the request is dropped, not kept for the next open.
    if (isOpen())
        d->setModemLine(TIOCM_DTR, set);
}

void SerialPortDevice::setRts(bool set)
{
    QMutexLocker locker(&d->lock);
    if (!isOpen())
        return;
    // The modem line state is logged before and after the change.
    qDebug() << "BEFORE: " << d->modemLines();
    d->setModemLine(TIOCM_RTS, set);
    qDebug() << "AFTER: " << d->modemLines();
}

qint64 SerialPortDevice::readData(char* data, qint64 maxSize)
{
    QMutexLocker locker(&d->lock);
    // QIODevice's read, readLine and readAll reach the private buffers through this call.
    return d->readInto(data, maxSize);
}

qint64 SerialPortDevice::writeData(const char* data, qint64 maxSize)
{
    QMutexLocker locker(&d->lock);
    return d->writeFrom(data, maxSize);
}

void SerialPortDevice::_q_canRead()
{
    SerialPortDevicePrivate::Arrival arrival;
    {
        QMutexLocker locker(&d->lock);
        // A notification can still arrive after the descriptor was closed; it is then ignored.
        if (!d->fdOpen)
            return;
        // Under the lock, the private object takes the arrived bytes into its buffer and reports
        // what arrived.
        arrival = d->takeArrivedBytes();
        if (arrival == SerialPortDevicePrivate::Arrival::DeviceLost)
            d->setError(IoError);
    }
    // The lock is released first, so readyRead receivers and closeDevice, which takes the lock
    // itself, run without it being held here. Any other kind of arrival emits nothing.
    if (arrival == SerialPortDevicePrivate::Arrival::Bytes)
        Q_EMIT readyRead();
    else if (arrival == SerialPortDevicePrivate::Arrival::DeviceLost)
        closeDevice(true);
}
