/*
 * Connects the serial NMEA port readers to the rest of the program and runs the loop test over the
 * same ports. Each general-purpose reader's lines enter through lineReceivedFromSerial and leave
 * as one-sentence groups, unless the loop test is running, in which case they go to the test.
 * Outgoing groups and test messages are posted to the reader's own thread. The test's start and
 * end signals wrap a baud-rate change on readers 0 and 1, whose earlier rates wait in
 * m_saved_baud_rates between the two calls.
 */
#include "nmeaportscommunicationcontroller.h"

#include "hardware/looptest.h"
#include "hardware/nmeaports.h"
#include "hardware/serialreader.h"
#include "settings/crossthreadcall.h"
#include "system/systeminformation.h"

#include <QDebug>

namespace {
// Both tested readers run at this rate from aboutToStartTest until finishedTesting.
constexpr int kLoopTestBaudRate = 4800;

// A polling reader (the transceiver link) lives on the serial thread and
// owns its port there: it is written from that thread only.
void writeOnReaderThread(SerialReader* port, const QString& text)
{
    // The lambda holds the reader pointer and its own copy of the text, so the caller's string may
    // go away before the write runs.
    CrossThreadCall::post(port, [port, text] { port->sendMessage(text); }, Qt::AutoConnection);
}
} // namespace

NmeaPortsCommunicationController::NmeaPortsCommunicationController(NmeaPorts* ports, QObject* parent)
    : QObject(parent)
    , m_ports(ports)
    , m_windows(SystemInformation::instance().isWindows())
{
    // On Windows no reader is connected, and lineReceivedFromSerial ignores anything that still
    // arrives there.
    if (!m_windows && m_ports) {
        for (SerialReader* port : m_ports->ports()) {
            if (port && port->isGeneralPurposeNmeaPort())
                connect(port, &SerialReader::lineReceived, this,
                        &NmeaPortsCommunicationController::lineReceivedFromSerial, port->connectionType());
        }
    }
    const SystemInformation& system = SystemInformation::instance();
    // In any other build m_loop_test stays null, so every loop-test check below is false.
    if (system.isSoftwareJB() || !system.isCombinedUnit())
        createLoopTest();
}

void NmeaPortsCommunicationController::createLoopTest()
{
    // A TKA100 needs two ports and other products three; with fewer, no test is created and
    // received lines pass straight through.
    const int needed = SystemInformation::instance().isTka100() ? 2 : 3;
    const int available = m_ports ? m_ports->ports().size() : 0;
    if (available < needed) {
        qDebug().noquote() << "Something is wrong, not enough ports available! Loop test will not work! Number of ports: "
                                  + QString::number(available);
        return;
    }
    m_loop_test = new LoopTest(0, 1, 2, QList<int>{0, 2}, this);
    connect(m_loop_test, &LoopTest::sendMessage, this, &NmeaPortsCommunicationController::sendTestMessageOverSerialPort);
    connect(m_loop_test, &LoopTest::aboutToStartTest, this, &NmeaPortsCommunicationController::preparePortsForLoopTest);
    connect(m_loop_test, &LoopTest::finishedTesting, this,
            &NmeaPortsCommunicationController::revertPortSettingsAfterLoopTest);
}

bool NmeaPortsCommunicationController::isLoopTestRunning() const
{
    return m_loop_test && m_loop_test->isTestRunning();
}

SerialReader* NmeaPortsCommunicationController::reader(int index) const
{
    const QList<SerialReader*> ports = m_ports ? m_ports->ports() : QList<SerialReader*>();
    // A negative index, one past the list's end or a missing NmeaPorts gives null instead of an
    // out-of-range at().
    return index >= 0 && index < ports.size() ? ports.at(index) : nullptr;
}

void NmeaPortsCommunicationController::lineReceivedFromSerial(QString line, int port_index)
{
    if (m_windows)
        return;
    // During the test every received line goes to the test with its port index and is not
    // forwarded.
    if (isLoopTestRunning()) {
        m_loop_test->messageReceived(line, port_index);
        return;
    }
    emit receivedNmeaListFromSerial(NmeaGroupInfo(QStringList{line}, Port(port_index)));
}

void NmeaPortsCommunicationController::sendNmeaGroupOverSerialPort(NmeaGroupInfo group)
{
    if (m_windows || !m_ports)
        return;
    // Logs a port without a reader (the network, the display's ports).
    SerialReader* port = m_ports->getNmeaPort(group.getPort());
    // While the test runs, outgoing groups are dropped rather than queued, so the tested ports
    // carry only test traffic.
    if (!port || isLoopTestRunning())
        return;
    for (const QString& sentence : group.getNmeaMessages())
        writeOnReaderThread(port, sentence);
}

void NmeaPortsCommunicationController::sendTestMessageOverSerialPort(QString text, int port_index)
{
    if (SerialReader* port = reader(port_index))
        writeOnReaderThread(port, text);
}

void NmeaPortsCommunicationController::preparePortsForLoopTest()
{
    SerialReader* first = reader(0);
    SerialReader* second = reader(1);
    if (!first || !second)
        return;
    // Rates are appended in reader order, 0 then 1, and revert reads them back from the same
    // positions.
    m_saved_baud_rates << first->baudRate() << second->baudRate();
    first->setBaudRate(kLoopTestBaudRate);
    second->setBaudRate(kLoopTestBaudRate);
}

void NmeaPortsCommunicationController::revertPortSettingsAfterLoopTest()
{
    SerialReader* first = reader(0);
    SerialReader* second = reader(1);
    // Without two saved rates, for example when prepare found no readers, nothing is restored; the
    // list is cleared in every case, so the next test starts empty.
    if (m_saved_baud_rates.size() >= 2 && first && second) {
        first->setBaudRate(m_saved_baud_rates.at(0));
        second->setBaudRate(m_saved_baud_rates.at(1));
    }
    m_saved_baud_rates.clear();
}
