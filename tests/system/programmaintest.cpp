#include "testregistry.h"

#include <QProcess>
#include <QTest>

#include <csignal>

// The frame of both programs' main, run as a program of its own: a failed
// start-up never passes for success, and the event loop's result is the exit
// code, also after a stop by signal.
class ProgramMainTest : public QObject
{
    Q_OBJECT
private slots:
    void exitCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("stopBySignal");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("ranEventLoop");
        QTest::newRow("start-up throws a text") << QStringList{"throw"} << false << 1 << false;
        QTest::newRow("event loop ends with 3") << QStringList{"exit", "3"} << false << 3 << true;
        QTest::newRow("event loop ends with 0") << QStringList{"exit", "0"} << false << 0 << true;
        QTest::newRow("stopped by SIGTERM") << QStringList{"wait"} << true << 0 << true;
    }

    void exitCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, stopBySignal);
        QFETCH(int, exitCode);
        QFETCH(bool, ranEventLoop);
        QProcess probe;
        probe.start(QStringLiteral(ES_PROGRAM_MAIN_PROBE), arguments);
        QVERIFY(probe.waitForStarted(10000));
        if (stopBySignal) {
            QTRY_VERIFY_WITH_TIMEOUT(probe.canReadLine(), 20000);
            ::kill(pid_t(probe.processId()), SIGTERM);
        }
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), exitCode);
        const QByteArray output = probe.readAllStandardOutput();
        QCOMPARE(output.contains("running"), ranEventLoop);
        const QByteArray log = probe.readAllStandardError();
        QCOMPARE(log.contains("Probe stopped: Tried to serialize property that does not exist"), !ranEventLoop);
    }
};

ES_TEST_DISPLAY(ProgramMainTest)
#include "programmaintest.moc"
