/*
 * Creates the three serial readers for the running program and opens them on the junction box. The
 * display creates readers with no port names and opens none, so its opened list stays empty. The
 * junction box opens ttyS3, ttyS1 and ttyS2 as indices 0, 1 and 2.
 */
#include "nmeaports.h"

#include "echosounderserialreader.h"
#include "serialreader.h"
#include "system/systeminformation.h"

#include <QDebug>

NmeaPorts::NmeaPorts(QObject* parent)
    : QObject(parent)
{
}

// Deleting a reader that is still null, because init never ran, does nothing.
NmeaPorts::~NmeaPorts()
{
    // Parentless: a polling reader lives on the serial background thread.
    delete m_reader1;
    delete m_reader2;
    delete m_reader3;
}

bool NmeaPorts::init()
{
    const SystemInformation& system = SystemInformation::instance();
    if (!system.isSoftwareJB()) {
        // The display's ports exist but stay closed; its serial lines are the junction box's.
        m_reader1 = new SerialReader(QString(), 0, PortReadWrite, 4800);
        m_reader2 = new SerialReader(QString(), 1, PortReadWrite, 4800);
        m_reader3 = new SerialReader(QString(), 2, PortReadWrite, 4800);
        return true;
    }
    m_reader1 = new SerialReader(QStringLiteral("ttyS3"), 0, PortReadWrite, 4800);
    m_reader2 = new SerialReader(QStringLiteral("ttyS1"), 1, PortReadWrite, 4800);
    // On this system the transceiver line runs at 115200 baud through the echosounder reader.
    // Otherwise ttyS2 is a 4800-baud NMEA port whose connection type is set to direct.
    if (system.isTka100()) {
        m_reader3 = new EchosounderSerialReader(QStringLiteral("ttyS2"), 2, PortReadWrite, 115200);
    } else {
        m_reader3 = new SerialReader(QStringLiteral("ttyS2"), 2, PortReadWrite, 4800);
        m_reader3->setConnectionType(Qt::DirectConnection);
    }
    return openAll();
}

bool NmeaPorts::openAll()
{
    m_openedPorts = {m_reader1, m_reader2, m_reader3};
    bool allOpened = true;
    for (SerialReader* reader : qAsConst(m_openedPorts))
        allOpened = reader->init() && allOpened;
    return allOpened;
}

SerialReader* NmeaPorts::getNmeaPort(int index) const
{
    // After the display's init the list is empty, so every index takes this branch.
    if (index < 0 || index >= m_openedPorts.size()) {
        qDebug() << "Wrong index/name of NMEA port!!!";
        return nullptr;
    }
    return m_openedPorts.at(index);
}
