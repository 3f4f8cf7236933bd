/*
 * Drives the loop-back test. runTest resets the counters and sends at once, the single-shot timer
 * repeats the sending every 200 ms, and messageReceived counts what comes back on each tested
 * port. After the twentieth sending, the next timeout schedules finishTest half a second later;
 * finishTest judges each port and marks the test done.
 */
#include "looptest.h"

namespace {
const int kSendings = 20;
// Send counter (21 at the end) minus the matching answers: at least 19 must come back.
const int kMaxShortfall = 2;
const int kSendIntervalMs = 200;
const int kLastAnswerWaitMs = 500;
}

const QString LoopTest::TestMessage = QStringLiteral("$PZRWTEST,0,1,2,3,4,5,6,7,8,9\r\n");

LoopTest::LoopTest(int testedPort1, int testedPort2, int testedPort3, QList<int> sendingPorts, QObject* parent)
    : QObject(parent)
    , m_ports{{testedPort1}, {testedPort2}, {testedPort3}}
    , m_sendingPorts(std::move(sendingPorts))
{
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(kSendIntervalMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &LoopTest::sendTestMessage);
}

void LoopTest::runTest()
{
    Q_EMIT aboutToStartTest();
    // aboutToStartTest is emitted even while a test is already running; a second call then changes
    // nothing else.
    if (m_testRunning)
        return;
    m_testRunning = true;
    m_sendCounter = 0;
    for (TestedPort& port : m_ports) {
        port.received = 0;
        port.matching = 0;
    }
    sendTestMessage();
}

void LoopTest::sendTestMessage()
{
    ++m_sendCounter;
    // The 21st call sends nothing: the counter stays at 21 and the last answers get 500 ms to
    // arrive.
    if (m_sendCounter > kSendings) {
        QTimer::singleShot(kLastAnswerWaitMs, this, &LoopTest::finishTest);
        return;
    }
    for (const int port : qAsConst(m_sendingPorts))
        Q_EMIT sendMessage(TestMessage, port);
    m_sendTimer.start();
}

void LoopTest::messageReceived(const QString& line, int port)
{
    // A line from a port that is not tested is ignored, and only the first tested entry with that
    // port number counts it. received counts every line, matching only exact copies including
    // "\r\n".
    for (TestedPort& tested : m_ports) {
        if (tested.index != port)
            continue;
        ++tested.received;
        if (line == TestMessage)
            ++tested.matching;
        return;
    }
}

void LoopTest::finishTest()
{
    m_testRunning = false;
    for (TestedPort& port : m_ports)
        port.ok = m_sendCounter - port.matching <= kMaxShortfall;
    m_tested = true;
    Q_EMIT finishedTesting();
}
