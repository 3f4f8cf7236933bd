#pragma once

#include "serialportsettings.h"

#include <QIODevice>
#include <QString>

#include <memory>

class SerialPortDevicePrivate;

// A serial line as a Qt I/O device over a terminal device: opened raw,
// configured through termios, read either by polling or whenever bytes
// arrive (a notifier on the descriptor), with the RS-485 mode of the driver.
// Board device names ("ttyS3", "pts/4") are found under "/dev" below the
// root prefix.
class SerialPortDevice : public QIODevice
{
    Q_OBJECT
    Q_PROPERTY(QString portName READ portName WRITE setPortName)
    Q_PROPERTY(QueryMode queryMode READ queryMode WRITE setQueryMode)

public:
    enum QueryMode { Polling = 0, EventDriven = 1 };
    Q_ENUM(QueryMode)

    // Error codes of lastError(); the texts are those of errorString().
    enum Error {
        NoError = 0,
        InvalidFd = 1,
        NoMemory = 2,
        CaughtNonBlockedSignal = 3,
        PortTimeout = 4,
        InvalidDevice = 5,
        BreakCondition = 6,
        FramingError = 7,
        IoError = 8,
        BufferOverrun = 9,
        ReceiveOverflow = 10,
        ReceiveParityError = 11,
        TransmitOverflow = 12,
        ReadFailed = 13,
        WriteFailed = 14,
        FileNotFound = 15,
        PermissionDenied = 16,
        AccessDenied = 17
    };

    explicit SerialPortDevice(QueryMode mode = EventDriven, QObject* parent = nullptr);
    SerialPortDevice(const QString& name, QueryMode mode = EventDriven, QObject* parent = nullptr);
    SerialPortDevice(const PortSettings& settings, QueryMode mode = EventDriven, QObject* parent = nullptr);
    SerialPortDevice(const QString& name, const PortSettings& settings, QueryMode mode = EventDriven,
                     QObject* parent = nullptr);
    ~SerialPortDevice() override;

    QString portName() const;
    QueryMode queryMode() const;
    BaudRateType baudRate() const;
    DataBitsType dataBits() const;
    ParityType parity() const;
    StopBitsType stopBits() const;
    FlowType flowControl() const;
    long timeout() const;
    bool useRs485() const;

    bool isSequential() const override;
    bool open(OpenMode mode) override;
    void close() override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;
    // Bytes already taken from the driver and not yet read.
    qint64 bytesBuffered() const;
    // Everything waiting, without blocking; empty when closed or nothing waits.
    QByteArray readAll();
    // Waits for the output to be sent (the junction box discards it instead).
    bool flush();

    int lastError() const;
    // Bytes written to the port that the line could not take and were dropped.
    qint64 droppedBytes() const;
    // The text of the last error (hides QIODevice's, which Qt itself overwrites).
    QString errorString() const;
    // The modem line bits of the driver (TIOCM_*), 0 when closed or unknown.
    int lineStatus();

public Q_SLOTS:
    void setPortName(const QString& name);
    void setQueryMode(SerialPortDevice::QueryMode mode);
    void setBaudRate(BaudRateType rate);
    void setDataBits(DataBitsType bits);
    void setParity(ParityType parity);
    void setStopBits(StopBitsType stopBits);
    void setFlowControl(FlowType flow);
    void setTimeout(long millisec);
    void setUseRs485(bool use_rs485);
    void setDtr(bool set = true);
    void setRts(bool set = true);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private Q_SLOTS:
    void _q_canRead();

private:
    void closeDevice(bool lost);

    std::unique_ptr<SerialPortDevicePrivate> d;
};
