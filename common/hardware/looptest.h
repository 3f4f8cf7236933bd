#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// Checks the serial ports with a test sentence that an external loop-back
// connection returns: sent 20 times, 200 ms apart, on the sending ports; a
// tested port is ok when at least 19 of them came back on it.
class LoopTest : public QObject
{
    Q_OBJECT

public:
    LoopTest(int testedPort1, int testedPort2, int testedPort3, QList<int> sendingPorts, QObject* parent = nullptr);

    bool isTestRunning() const { return m_testRunning; }
    bool isTested() const { return m_tested; }
    bool isPort_1_Ok() const { return m_ports[0].ok; }
    bool isPort_2_Ok() const { return m_ports[1].ok; }
    bool isPort_3_Ok() const { return m_ports[2].ok; }
    int getReceivedCounter_1() const { return m_ports[0].received; }
    int getReceivedCounter_2() const { return m_ports[1].received; }
    int getReceivedCounter_3() const { return m_ports[2].received; }
    int getMatchingCounter_1() const { return m_ports[0].matching; }
    int getMatchingCounter_2() const { return m_ports[1].matching; }
    int getMatchingCounter_3() const { return m_ports[2].matching; }
    QList<int> getSendingPortNumber() const { return m_sendingPorts; }
    int sendCounter() const { return m_sendCounter; }

    static const QString TestMessage;

public Q_SLOTS:
    void runTest();
    void messageReceived(const QString& line, int port);
    void sendTestMessage();

Q_SIGNALS:
    void sendMessage(QString message, int port);
    void aboutToStartTest();
    void finishedTesting();

private:
    struct TestedPort
    {
        int index;
        int received = 0;
        int matching = 0;
        bool ok = false;
    };

    void finishTest();

    TestedPort m_ports[3];
    QList<int> m_sendingPorts;
    int m_sendCounter = 0;
    bool m_tested = false;
    bool m_testRunning = false;
    QTimer m_sendTimer;
};
