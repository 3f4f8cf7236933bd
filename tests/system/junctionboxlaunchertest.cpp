#include "recordingcommandrunner.h"
#include "testregistry.h"

#include "system/junctionboxlauncher.h"
#include "system/rootpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
void writePidFile(const QByteArray& text)
{
    QFile file(JunctionBoxLauncher::pidFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

class JunctionBoxLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QFile::remove(JunctionBoxLauncher::pidFilePath());
    }

    void startsAndStopsItsOwnChild()
    {
        RecordingCommandRunner runner;
        JunctionBoxLauncher launcher;
        QVERIFY(launcher.start());
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.at(0).program, RootPath::resolve("/opt/keelbox"));
        QCOMPARE(runner.calls.at(0).arguments, JunctionBoxLauncher::arguments());
        QFile file(JunctionBoxLauncher::pidFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toLongLong(), launcher.pid());
        launcher.stop();
        QCOMPARE(runner.stoppedChildren, QList<qint64>({runner.nextChildPid - 1}));
        QVERIFY(!QFile::exists(JunctionBoxLauncher::pidFilePath()));
    }

    // A junction box left by an earlier run is stopped by its id; an id that
    // is no junction box of ours is left alone.
    void leftoverStoppedOnlyWhenItIsOurs()
    {
        RecordingCommandRunner runner;
        runner.runningChildren = {77};
        writePidFile("77");
        JunctionBoxLauncher().stopLeftover();
        QCOMPARE(runner.stoppedChildren, QList<qint64>({77}));
        QVERIFY(!QFile::exists(JunctionBoxLauncher::pidFilePath()));

        runner.runningChildren = {78};
        writePidFile("79");
        JunctionBoxLauncher().stopLeftover();
        QCOMPARE(runner.stoppedChildren, QList<qint64>({77}));
        QCOMPARE(runner.runningChildren, QList<qint64>({78}));
        QVERIFY(runner.calls.isEmpty());
    }

    // A hung leftover that ignores the request to end is killed before a new
    // one starts; one that cannot be ended at all keeps a second from starting.
    void hungLeftoverIsKilledAndNeverRunsBesideASecond_data()
    {
        QTest::addColumn<bool>("killable");
        QTest::newRow("killed") << true;
        QTest::newRow("cannot be ended") << false;
    }
    void hungLeftoverIsKilledAndNeverRunsBesideASecond()
    {
        QFETCH(bool, killable);
        RecordingCommandRunner runner;
        runner.runningChildren = {77};
        runner.ignoringStop = {77};
        if (!killable)
            runner.ignoringKill = {77};
        writePidFile("77");
        JunctionBoxLauncher launcher;
        launcher.setStopWaitMs(300);
        QCOMPARE(launcher.start(), killable);
        QCOMPARE(runner.stoppedChildren, QList<qint64>({77}));
        // Killed in both rows: the kill is tried before the launcher gives up.
        QCOMPARE(runner.killedChildren, QList<qint64>({77}));
        QCOMPARE(runner.calls.size(), killable ? 1 : 0);
        QFile file(JunctionBoxLauncher::pidFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toLongLong(), killable ? launcher.pid() : qint64(77));
        // Its own child running, the launcher starts no second one.
        if (killable)
            QVERIFY(!launcher.start());
        QCOMPARE(runner.calls.size(), killable ? 1 : 0);
    }

    // A junction box whose last saves take a slow disk's time is waited for
    // (longer than the few seconds once allowed), not killed in their middle.
    void slowEndIsWaitedForNotKilled()
    {
        RecordingCommandRunner runner;
        JunctionBoxLauncher launcher;
        QVERIFY(launcher.start());
        const qint64 pid = launcher.pid();
        runner.slowToStop.insert(pid, 6000);
        launcher.stop();
        QCOMPARE(runner.stoppedChildren, QList<qint64>({pid}));
        QCOMPARE(runner.killedChildren, QList<qint64>());
        QVERIFY(!runner.isProgramProcess(pid, launcher.program()));
        QVERIFY(!QFile::exists(JunctionBoxLauncher::pidFilePath()));
    }

    void failedStartKeepsNoId()
    {
        RecordingCommandRunner runner;
        runner.detachedStarts = false;
        JunctionBoxLauncher launcher;
        QVERIFY(!launcher.start());
        QVERIFY(!QFile::exists(JunctionBoxLauncher::pidFilePath()));
        launcher.stop();
        QVERIFY(runner.stoppedChildren.isEmpty());
    }

    void boardArgumentsWithoutPlatformInEnvironment()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_QPA_PLATFORM");
        const QStringList board = JunctionBoxLauncher::arguments();
        qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
        QCOMPARE(board, QStringList({"-platform", "linuxfb", "-plugin", "tslib"}));
        QVERIFY(JunctionBoxLauncher::arguments().isEmpty());
    }

    // The real check: only a process running that very program file as this
    // user is asked to end.
    void stopsOnlyTheNamedProgram()
    {
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (sleep.isEmpty())
            QSKIP("no sleep program");
        QProcess child;
        child.start(sleep, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        CommandRunner real;
        QVERIFY(real.isProgramProcess(child.processId(), sleep));
        QVERIFY(!real.stopProgramProcess(child.processId(), QCoreApplication::applicationFilePath()));
        QVERIFY(!real.stopProgramProcess(-1, sleep));
        QCOMPARE(child.state(), QProcess::Running);
        QVERIFY(real.stopProgramProcess(child.processId(), sleep));
        QVERIFY(child.waitForFinished(5000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(!real.isProgramProcess(child.processId(), sleep));
    }
};

ES_TEST(JunctionBoxLauncherTest)
#include "junctionboxlaunchertest.moc"
