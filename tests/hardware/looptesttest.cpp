#include "hardware/looptest.h"
#include "hardware/serialreader.h"
#include "ptypair.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <memory>

using HardwareTest::captureLog;

// The serial loop test: 20 test sentences 200 ms apart on the sending ports,
// a port is ok when at least 19 came back on it.
class LoopTestTest : public QObject
{
    Q_OBJECT
private slots:
    void portsAreJudgedByTheSentencesThatCameBack()
    {
        // Ports 0, 1 and 2 are judged; getMatchingCounter_1 to _3 below follow that order.
        // Sentences go out on ports 0 and 2, as sentOn shows.
        LoopTest test(0, 1, 2, {0, 2});
        QList<int> sentOn;
        int sendings = 0;
        // Port 0 returns 19 of the sendings, port 1 only 18, port 2 all 20
        // and one foreign line besides.
        connect(&test, &LoopTest::sendMessage, this, [&](const QString& message, int port) {
            QCOMPARE(message, QStringLiteral("$PZRWTEST,0,1,2,3,4,5,6,7,8,9\r\n"));
            sentOn << port;
            // Only the sending on port 0 drives the replies, so each round answers once; the copy
            // sent on port 2 is only recorded in sentOn.
            if (port != 0)
                return;
            ++sendings;
            // With sendings numbered 1 to 20, port 0 answers in rounds 1 to 19 and port 1 in
            // rounds 1 to 18, giving 19 and 18 matches.
            if (sendings <= 19)
                test.messageReceived(message, 0);
            if (sendings <= 18)
                test.messageReceived(message, 1);
            test.messageReceived(message, 2);
            // Port 5 is none of the judged ports; the counters checked below are unaffected by it.
            test.messageReceived(message, 5);
            // This shorter sentence on port 2 counts as received but not as matching, so port 2
            // ends with 21 received against 20 matching.
            if (sendings == 1)
                test.messageReceived(QStringLiteral("$PZRWTEST,0,1,2\r\n"), 2);
        });
        QSignalSpy starting(&test, &LoopTest::aboutToStartTest);
        QSignalSpy finished(&test, &LoopTest::finishedTesting);

        test.runTest();
        QVERIFY(test.isTestRunning());
        // A second runTest during a run still emits aboutToStartTest but starts no second run:
        // there is one finish and only one run's sendings.
        test.runTest();
        QCOMPARE(starting.count(), 2);
        QVERIFY(finished.wait(8000));

        QCOMPARE(finished.count(), 1);
        // 20 rounds times two sending ports.
        QCOMPARE(sentOn.size(), 40);
        QCOMPARE(sentOn.mid(0, 4), QList<int>({0, 2, 0, 2}));
        QVERIFY(test.isTested());
        QVERIFY(!test.isTestRunning());
        QCOMPARE(test.getMatchingCounter_1(), 19);
        QCOMPARE(test.getMatchingCounter_2(), 18);
        QCOMPARE(test.getMatchingCounter_3(), 20);
        QCOMPARE(test.getReceivedCounter_3(), 21);
        // With 19 of 20 needed, port 1 fails at 18.
        QVERIFY(test.isPort_1_Ok());
        QVERIFY(!test.isPort_2_Ok());
        QVERIFY(test.isPort_3_Ok());
    }

    void aLoopBackOverSerialLines()
    {
        // Three lines; what the board writes on line 0 comes back on lines 0
        // and 1, line 2 has no loop-back connector.
        PtyPair lines[3];
        std::unique_ptr<SerialReader> readers[3];
        // Each reader gets its index as port number, so lineReceived hands messageReceived the
        // line index as the port.
        LoopTest test(0, 1, 2, {0, 2});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(lines[i].linkOwnName());
            readers[i] = std::make_unique<SerialReader>(lines[i].portName(), i, PortReadWrite, 4800);
            captureLog([&] { QVERIFY(readers[i]->init()); });
            connect(readers[i].get(), &SerialReader::lineReceived, &test, &LoopTest::messageReceived);
        }
        // A sentence leaves through the reader whose index is the port the loop test names.
        connect(&test, &LoopTest::sendMessage, this,
                [&](const QString& message, int port) { readers[port]->sendMessage(message); });
        QSocketNotifier loopBack(lines[0].masterFd(), QSocketNotifier::Read);
        connect(&loopBack, &QSocketNotifier::activated, this, [&] {
            const QByteArray bytes = lines[0].readAvailable();
            lines[0].write(bytes);
            lines[1].write(bytes);
        });

        QSignalSpy finished(&test, &LoopTest::finishedTesting);
        test.runTest();
        QVERIFY(finished.wait(8000));
        QVERIFY(test.isPort_1_Ok());
        QVERIFY(test.isPort_2_Ok());
        QVERIFY(!test.isPort_3_Ok());
        QCOMPARE(test.getReceivedCounter_3(), 0);
    }
};

ES_TEST(LoopTestTest)

#include "looptesttest.moc"
