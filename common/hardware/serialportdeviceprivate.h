#pragma once

#include "serialportdevice.h"
#include "serialportsettings.h"

#include <QByteArray>
#include <QRecursiveMutex>
#include <QString>

#include <termios.h>

class QSocketNotifier;

// The state of one serial port and everything it does to the terminal
// device; SerialPortDevice is its Qt face and takes the lock.
class SerialPortDevicePrivate
{
public:
    enum DirtyFlag {
        DirtyBaudRate = 0x0001,
        DirtyParity = 0x0002,
        DirtyStopBits = 0x0004,
        DirtyDataBits = 0x0008,
        DirtyFlowControl = 0x0010,
        DirtyRs485 = 0x0020,
        DirtyTimeout = 0x0100,
        DirtyAll = 0x0FFF
    };

    // What the notifier found on the descriptor.
    enum class Arrival { Nothing, Bytes, DeviceLost };

    explicit SerialPortDevicePrivate(SerialPortDevice::QueryMode mode);

    // Each returns true when the stored value changed (it then still has to be applied).
    bool setBaudRate(BaudRateType rate);
    bool setDataBits(DataBitsType bits);
    bool setParity(ParityType parity);
    bool setStopBits(StopBitsType stopBits);
    bool setFlowControl(FlowType flow);
    bool setTimeout(long millisec);
    bool setUseRs485(bool use);

    // The device path under the root prefix ("ttyS3" -> <root>/dev/ttyS3).
    QString devicePath() const;
    bool openDevice();
    // Lets go of the descriptor; a lost device is neither drained nor restored.
    void closeDevice(bool lost);
    void updatePortSettings();
    bool flushOutput();

    qint64 bytesWaitingInDriver() const;
    qint64 readInto(char* data, qint64 maxSize);
    qint64 writeFrom(const char* data, qint64 size);
    Arrival takeArrivedBytes();
    int modemLines();
    void setModemLine(int line, bool set);

    void setError(int code);
    static QString errorText(int code, const QString& portName);

    // One lock for readers and writers alike: an operation may call another.
    mutable QRecursiveMutex lock;

    QString portName;
    BaudRateType baudRate = BAUD9600;
    DataBitsType dataBits = DATA_8;
    ParityType parity = PAR_NONE;
    StopBitsType stopBits = STOP_1;
    FlowType flowControl = FLOW_OFF;
    long timeoutMs = 10;
    bool useRs485 = false;
    int dirty = DirtyAll;
    SerialPortDevice::QueryMode queryMode;
    int fd = 0;
    bool fdOpen = false;
    termios savedAttributes{};
    termios currentAttributes{};
    QByteArray readBuffer;
    QSocketNotifier* readNotifier = nullptr;
    int lastError = SerialPortDevice::NoError;
    // Bytes the line could not take since the port was made.
    qint64 droppedBytes = 0;
    // The junction box applies settings at once, discards output at closing
    // and leaves the RS-485 mode of the driver alone.
    const bool junctionBoxBuild;

private:
    void applyLineSettings();
    void applyTimeout();
    void applyRs485();
    int setAttributesWhen() const;
    int translateOpenErrno(int error) const;
};
