/*
 * Opens a serial port for NMEA sentences and turns the bytes it receives into lines. init makes
 * the port as a child of the reader, sets 8 data bits, no parity, one stop bit and no flow
 * control, and opens it; in event-driven mode readyRead calls readAllLines, in polling mode the
 * reader and its port move to one background thread shared by all polling readers. readAllLines
 * cuts what arrived into lines through m_lines and emits each with the port number while receiving
 * is enabled. reopen and setBaudRate close the port, clear any partial line and open it again.
 */
#include "serialreader.h"

#include <QDebug>
#include <QThread>

// One thread for every polling reader in the process, made by the first reader that needs it.
QThread* SerialReader::serialReaderBackgroundThread = nullptr;

SerialReader::SerialReader(QString portName, int portNumber, SerialPortDirection direction, int baudRate)
    : m_portName(std::move(portName))
    , m_portNumber(portNumber)
    , m_direction(direction)
    , m_baudRate(baudRate)
{
}

SerialReader::~SerialReader()
{
    // Quits the shared thread, which stops it for the other polling readers as well.
    if (m_queryMode == SerialPortDevice::Polling && serialReaderBackgroundThread
        && serialReaderBackgroundThread->isRunning()) {
        serialReaderBackgroundThread->quit();
        // A thread cannot wait for itself, so the wait is skipped when the reader is destroyed on
        // that thread.
        if (QThread::currentThread() != serialReaderBackgroundThread)
            serialReaderBackgroundThread->wait();
    }
    if (m_port && m_port->isOpen())
        m_port->close();
    delete m_port;
}

bool SerialReader::init()
{
    m_devicePath = QStringLiteral("/dev/") + m_portName;
    delete m_port;
    m_lines.clear();
    // A child, so that a polling reader takes its port along to its thread.
    m_port = new SerialPortDevice(m_devicePath, SerialPortDevice::EventDriven, this);
    m_port->setBaudRate(BaudRateType(m_baudRate));
    m_port->setFlowControl(FLOW_OFF);
    m_port->setParity(PAR_NONE);
    m_port->setDataBits(DATA_8);
    m_port->setStopBits(STOP_1);
    m_port->setUseRs485(m_useRs485);
    // The port is made event-driven and only then switched to this reader's mode.
    m_port->setQueryMode(m_queryMode);

    qDebug().noquote() << QStringLiteral("About to open port: ") + m_devicePath;
    if (!m_port->open(openMode())) {
        qDebug().noquote() << QStringLiteral("Error opening port: ") + m_devicePath + QStringLiteral(" - ")
                + m_port->errorString();
        return false;
    }
    if (m_queryMode == SerialPortDevice::Polling)
        moveToBackgroundThread();
    else
        startReading();
    qDebug().noquote() << QStringLiteral("Opened port for reading: ") + m_devicePath;
    return true;
}

void SerialReader::startReading()
{
    // UniqueConnection keeps a reopen from connecting readAllLines twice and handling each line
    // twice.
    connect(m_port, &QIODevice::readyRead, this, &SerialReader::readAllLines, Qt::UniqueConnection);
}

void SerialReader::moveToBackgroundThread()
{
    qDebug() << "Parrent: " << parent();
    qDebug() << "Thread ID: " << QThread::currentThreadId();
    if (!serialReaderBackgroundThread)
        serialReaderBackgroundThread = new QThread;
    moveToThread(serialReaderBackgroundThread);
    if (!serialReaderBackgroundThread->isRunning())
        serialReaderBackgroundThread->start(QThread::InheritPriority);
    qDebug().noquote() << m_devicePath + QStringLiteral(" Query mode QueryMode::Polling.");
    qDebug() << "Thread ID: " << QThread::currentThreadId();
}

QIODevice::OpenMode SerialReader::openMode() const
{
    switch (m_direction) {
    case PortReadOnly:
        return QIODevice::ReadOnly;
    case PortReadWrite:
        return QIODevice::ReadWrite;
    default:
        // Any direction other than read-only or read-write opens the port write-only.
        return QIODevice::WriteOnly;
    }
}

bool SerialReader::isOpen() const
{
    return m_port && m_port->isOpen();
}

bool SerialReader::validateBaudRate(int baudRate)
{
    return baudRate == 4800 || baudRate == 38400 || baudRate == 115200;
}

bool SerialReader::setBaudRate(int baudRate)
{
    if (!validateBaudRate(baudRate))
        return false;
    // The rate is kept even without a port, so a later init opens with it.
    m_baudRate = baudRate;
    // A reader never initialised (the display's) has no port to open again.
    if (!m_port)
        return false;
    if (m_port->isOpen())
        m_port->close();
    m_port->setBaudRate(BaudRateType(baudRate));
    return reopen();
}

bool SerialReader::reopen()
{
    if (!m_port)
        return false;
    if (m_port->isOpen())
        m_port->close();
    // A partial line from before the reopen must not join bytes received after it.
    m_lines.clear();
    if (!m_port->open(openMode()))
        return false;
    if (m_queryMode == SerialPortDevice::EventDriven)
        startReading();
    return true;
}

bool SerialReader::setBaudRateFromIndex(int index)
{
    // Index 1 is 38400, 2 is 115200, and any other index, negative ones included, is 4800.
    switch (index) {
    case 1:
        return setBaudRate(38400);
    case 2:
        return setBaudRate(115200);
    default:
        return setBaudRate(4800);
    }
}

void SerialReader::setIsUsingModeRs485(bool use)
{
    m_useRs485 = use;
    if (m_port)
        m_port->setUseRs485(use);
}

void SerialReader::close()
{
    if (!m_port)
        return;
    disconnect(m_port, &QIODevice::readyRead, this, &SerialReader::readAllLines);
    m_port->close();
    qDebug().noquote() << QStringLiteral("Closed port ") + m_devicePath;
}

void SerialReader::readAllLines()
{
    if (!m_port)
        return;
    if (!m_port->canReadLine()) {
        // No line end among this many bytes: noise, not a sentence being received.
        // Bytes still in the driver are not counted: their line end may be among them.
        const qint64 buffered = m_port->bytesBuffered();
        // Only the bytes already buffered are thrown away; reading them empties readBuffer and
        // leaves the driver alone.
        if (buffered >= NmeaLineCutter::MaxSentenceLength)
            m_port->read(buffered);
        return;
    }
    const QStringList lines = m_lines.cut(m_port->readAll());
    for (const QString& line : lines) {
        if (m_receivingEnabled)
            Q_EMIT lineReceived(line, m_portNumber);
    }
}

int SerialReader::sendMessage(QString message)
{
    if (!m_port || !m_port->isWritable())
        return -1;
    // The message is sent as Latin-1, and write's result is returned, -1 without a writable port.
    return int(m_port->write(message.toLatin1()));
}
