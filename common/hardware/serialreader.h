#pragma once

#include "nmealinecutter.h"
#include "serialportdevice.h"

#include <QObject>
#include <QString>

class QThread;

// What a serial port is used for.
enum SerialPortDirection : int { PortReadOnly = 0, PortWriteOnly = 1, PortReadWrite = 2 };

// One serial NMEA 0183 port: opens the device, cuts the received bytes into
// sentences and emits each with the port's index, and writes sentences out.
class SerialReader : public QObject
{
    Q_OBJECT

public:
    SerialReader(QString portName, int portNumber, SerialPortDirection direction, int baudRate);
    ~SerialReader() override;

    // Opens the port; true when it is open.
    bool init();
    // Changes the rate (4800, 38400 or 115200 only) and opens the port again.
    bool setBaudRate(int baudRate);
    // 1 gives 38400, 2 gives 115200, anything else 4800.
    bool setBaudRateFromIndex(int index);
    static bool validateBaudRate(int baudRate);
    void close();
    // Closes the device and opens the device path again with the same
    // settings, so that a device replaced under its path (a transceiver link
    // that was unplugged or restarted) is taken anew; true when it is open.
    bool reopen();

    QString port_name() const { return m_portName; }
    void setPort_name(const QString& name) { m_portName = name; }
    int portNumber() const { return m_portNumber; }
    SerialPortDirection port_direction() const { return m_direction; }
    void setPort_direction(const SerialPortDirection& direction) { m_direction = direction; }
    int baudRate() const { return m_baudRate; }
    bool receivingEnabled() const { return m_receivingEnabled; }
    void setReceiving_enabled(bool enabled) { m_receivingEnabled = enabled; }
    void enableReceiving(bool enabled) { m_receivingEnabled = enabled; }
    bool isGeneralPurposeNmeaPort() const { return m_generalPurposeNmeaPort; }
    bool isUsingModeRs485() const { return m_useRs485; }
    void setIsUsingModeRs485(bool use);
    SerialPortDevice::QueryMode queryMode() const { return m_queryMode; }
    void setQueryMode(SerialPortDevice::QueryMode mode) { m_queryMode = mode; }
    Qt::ConnectionType connectionType() const { return m_connectionType; }
    void setConnectionType(const Qt::ConnectionType& type) { m_connectionType = type; }
    QString devicePath() const { return m_devicePath; }
    bool isOpen() const;

    // The one thread shared by all polling readers (null until the first opens).
    static QThread* serialReaderBackgroundThread;

public Q_SLOTS:
    virtual void readAllLines();
    // Writes the text as it is (the caller supplies "$", checksum and CR LF);
    // the number of bytes written, or -1 when the port cannot write.
    virtual int sendMessage(QString message);

Q_SIGNALS:
    void lineReceived(QString line, int port_number);

protected:
    SerialPortDevice* m_port = nullptr;
    bool m_generalPurposeNmeaPort = true;

private:
    QIODevice::OpenMode openMode() const;
    void startReading();
    void moveToBackgroundThread();

    QString m_portName;
    int m_portNumber;
    SerialPortDirection m_direction;
    int m_baudRate;
    bool m_receivingEnabled = true;
    bool m_useRs485 = false;
    NmeaLineCutter m_lines;
    QString m_devicePath;
    SerialPortDevice::QueryMode m_queryMode = SerialPortDevice::EventDriven;
    Qt::ConnectionType m_connectionType = Qt::QueuedConnection;
};
