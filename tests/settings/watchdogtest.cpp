#include "messagecapture.h"
#include "settings/applicationdatetime.h"
#include "settings/crossthreadcall.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "settings/watchdogtimer.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {
const QString kReportPath = QStringLiteral("/opt/Watchdog_Info/Info.txt");
const QString kVersion = QStringLiteral("SW-Q442_1.1.0.9");
const QByteArray kChildScenario = "ES_WATCHDOG_CHILD";
const QByteArray kChildRoot = "ES_WATCHDOG_CHILD_ROOT";

QDateTime pinnedSystemNow()
{
    return QDateTime(QDate(2023, 3, 5), QTime(14, 7, 9), Qt::UTC);
}

// Records how the watchdog would have ended the program.
struct ExitRecorder
{
    QList<int> codes;
    ExitRecorder()
    {
        Watchdog::setExitHook([this](int code) { codes.append(code); });
    }
    ~ExitRecorder() { Watchdog::setExitHook({}); }
};

// A running thread whose event loop never runs: its kick timer never fires.
struct BlockedThread
{
    QSemaphore release;
    QThread* thread = QThread::create([this] { release.acquire(); });
    BlockedThread() { thread->start(); }
    ~BlockedThread()
    {
        release.release();
        thread->wait();
        delete thread;
    }
};

void check(Watchdog& watchdog, int stepMs)
{
    QVERIFY(QMetaObject::invokeMethod(&watchdog, "checkThreads", Qt::DirectConnection, Q_ARG(int, stepMs)));
}

void kick(Watchdog& watchdog, QThread* thread)
{
    QVERIFY(QMetaObject::invokeMethod(&watchdog, "kickFromThread", Qt::DirectConnection, Q_ARG(QThread*, thread)));
}

QString expectedBlock(const QString& threadName)
{
    const QString systemTime = QLocale::c().toString(pinnedSystemNow().toLocalTime(), "dd MMM yyyy (hh:mm:ss)");
    return "\r\n\r\n*************************\r\nSystem date-time: " + systemTime
            + "\r\nApp date-time (UTC): 05 Mar 2023 (15:07:09)\r\nSoftware version: " + kVersion
            + "\r\nThread name: " + threadName + "\r\n*************************";
}

// The child side of the real-exit checks: the program must end by itself.
[[noreturn]] void runChildScenario(const QByteArray& scenario)
{
    Watchdog::setExitHook({});
    qputenv("ES_ROOT", qgetenv(kChildRoot));
    WatchdogSingletonWrapper& wrapper = WatchdogSingletonWrapper::instance();
    if (scenario == "register before installation") {
        wrapper.registerThread(QThread::currentThread(), 1000, 15000, "Main thread");
    } else if (scenario == "unregister before installation") {
        wrapper.unregisterThread(QThread::currentThread());
    } else if (scenario == "second installation") {
        wrapper.setWatchdog(new Watchdog);
        wrapper.setWatchdog(new Watchdog);
    } else if (scenario == "stuck main thread") {
        auto* watchdog = new Watchdog;
        watchdog->setSoftwareVersion(kVersion);
        auto* watchdogThread = new QThread;
        watchdog->moveToThread(watchdogThread);
        watchdogThread->start();
        wrapper.setWatchdog(watchdog);
        auto* healthy = new QThread;
        healthy->start();
        // Kicked ten times a second, the healthy thread never comes near its limit.
        wrapper.registerThread(healthy, 100, 2500, "Healthy thread");
        wrapper.registerThread(QThread::currentThread(), 100, 1000, "Main thread");
        // The main thread's event loop stops here; only the watchdog can end it.
        QSemaphore never;
        never.acquire();
    }
    // Reaching this point means the program failed to end.
    std::_Exit(42);
}
} // namespace

class WatchdogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ApplicationDateTime::setSystemClock(&pinnedSystemNow);
        // Application clock one hour ahead of the system clock.
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow().addSecs(100000), false);
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow().addSecs(3600), false);
    }

    void cleanupTestCase()
    {
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow().addSecs(100000), false);
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow(), false);
        ApplicationDateTime::setSystemClock(nullptr);
    }

    // The root folder lives as long as the class: each case starts without a report.
    void init() { QDir(RootPath::resolve("/opt/Watchdog_Info")).removeRecursively(); }

    void constructionMakesReportFolder()
    {
        Watchdog watchdog;
        QVERIFY(QFileInfo(RootPath::resolve("/opt/Watchdog_Info")).isDir());
    }

    // Limit 15000 ms: silent for 15 checks is still fine, the 16th reports.
    void silentThreadIsReportedOnceOverItsLimit()
    {
        BlockedThread blocked;
        ExitRecorder exits;
        Watchdog watchdog;
        watchdog.setSoftwareVersion(kVersion);
        QTest::ignoreMessage(QtDebugMsg, "Watchdog register thread: Blocked thread");
        watchdog.registerThread(blocked.thread, 1000, 15000, "Blocked thread");
        for (int i = 0; i < 15; ++i)
            check(watchdog, 1000);
        QVERIFY(exits.codes.isEmpty());
        QVERIFY(!QFile::exists(RootPath::resolve(kReportPath)));

        MessageCapture capture;
        check(watchdog, -1); // the check timer's own call counts a full second
        QCOMPARE(exits.codes, QList<int>({1}));
        QCOMPARE(capture.taken(), QStringList({"THREAD STUCK: Blocked thread", "WATCHDOG: KILL APP!!!"}));
        QCOMPARE(QString::fromUtf8(EsTest::readBoardFile(kReportPath)), expectedBlock("Blocked thread"));
    }

    // The file keeps every report of the unit's life, the newest last.
    void reportsAreAppended()
    {
        QVERIFY(EsTest::writeBoardFile(kReportPath, "earlier life"));
        BlockedThread blocked;
        ExitRecorder exits;
        for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
            Watchdog watchdog;
            watchdog.setSoftwareVersion(kVersion);
            watchdog.registerThread(blocked.thread, 1000, 5000, name);
            check(watchdog, 5001);
        }
        QCOMPARE(exits.codes, QList<int>({1, 1}));
        QCOMPARE(QString::fromUtf8(EsTest::readBoardFile(kReportPath)),
                 "earlier life" + expectedBlock("First") + expectedBlock("Second"));
    }

    void unwritableReportStillEndsTheProgram()
    {
        // A folder where the file should be makes it unwritable.
        QVERIFY(QDir().mkpath(RootPath::resolve(kReportPath)));
        BlockedThread blocked;
        ExitRecorder exits;
        Watchdog watchdog;
        watchdog.registerThread(blocked.thread, 1000, 1000, "Blocked thread");
        check(watchdog, 1001);
        QCOMPARE(exits.codes, QList<int>({1}));
    }

    void kicksResetOnlyTheirOwnThread()
    {
        BlockedThread blocked;
        BlockedThread stranger;
        ExitRecorder exits;
        Watchdog watchdog;
        watchdog.registerThread(blocked.thread, 1000, 15000, "Blocked thread");
        check(watchdog, 15000);
        kick(watchdog, blocked.thread);
        check(watchdog, 15000);
        QVERIFY(exits.codes.isEmpty());
        kick(watchdog, stranger.thread); // never registered: changes nothing
        MessageCapture capture;
        check(watchdog, 1);
        QCOMPARE(exits.codes, QList<int>({1}));
        QVERIFY(capture.taken().contains("THREAD STUCK: Blocked thread"));
    }

    void threadsThatAreNotRunningAreNeverReported()
    {
        QThread* finished = QThread::create([] {});
        finished->start();
        QVERIFY(finished->wait(60000));
        QThread neverStarted;
        ExitRecorder exits;
        {
            Watchdog watchdog;
            watchdog.registerThread(finished, 1000, 1000, "Finished thread");
            watchdog.registerThread(&neverStarted, 1000, 1000, "Waiting thread");
            check(watchdog, 100000);
            check(watchdog, 100000);
        }
        QVERIFY(exits.codes.isEmpty());
        QVERIFY(!QFile::exists(RootPath::resolve(kReportPath)));
        delete finished;
    }

    void unregisteredThreadIsForgotten()
    {
        BlockedThread blocked;
        ExitRecorder exits;
        Watchdog watchdog;
        watchdog.registerThread(blocked.thread, 1000, 1000, "Blocked thread");
        MessageCapture capture;
        watchdog.unregisterThread(blocked.thread);
        watchdog.unregisterThread(blocked.thread);
        QCOMPARE(capture.taken(), QStringList("Watchdog UNREGISTER thread: Blocked thread"));
        check(watchdog, 100000);
        QVERIFY(exits.codes.isEmpty());
    }

    // A second registration replaces the first: one limit, one report.
    void registeringAgainReplacesTheEntry()
    {
        BlockedThread blocked;
        ExitRecorder exits;
        Watchdog watchdog;
        watchdog.setSoftwareVersion(kVersion);
        watchdog.registerThread(blocked.thread, 1000, 1000, "Old name");
        watchdog.registerThread(blocked.thread, 1000, 5000, "New name");
        check(watchdog, 5000);
        QVERIFY(exits.codes.isEmpty());
        check(watchdog, 1);
        QCOMPARE(exits.codes, QList<int>({1}));
        QCOMPARE(QString::fromUtf8(EsTest::readBoardFile(kReportPath)), expectedBlock("New name"));
    }

    void kickTimerNamesTheThreadItRunsIn()
    {
        QThread worker;
        worker.start();
        auto* timer = new WatchdogTimer;
        // Recorded in the timer's thread, so not by a signal spy of this one.
        std::atomic<QThread*> firedIn{nullptr};
        connect(timer, &WatchdogTimer::timeoutFromThread, timer,
                [&firedIn](QThread* thread) { firedIn.store(thread); }, Qt::DirectConnection);
        timer->moveToThread(&worker);
        CrossThreadCall::post(timer, [timer] { timer->start(10); });
        QTRY_VERIFY(firedIn.load());
        QCOMPARE(firedIn.load(), &worker);
        // Deleted before the thread is told to quit: a deferred deletion
        // queued behind the quit may never run.
        CrossThreadCall::post(timer, [timer] { delete timer; }, Qt::BlockingQueuedConnection);
        worker.quit();
        QVERIFY(worker.wait(60000));
    }

    // The real exit, in a child run of this test program: stuck main thread,
    // and each misuse of the registration wrapper.
    void endsTheProgramForReal_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reported");
        QTest::newRow("stuck main thread") << "THREAD STUCK: Main thread" << true;
        QTest::newRow("second installation")
                << "WatchdogSingletonWrapper::setWatchdog() called multiple times! Exiting app..." << false;
        QTest::newRow("register before installation")
                << "WatchdogSingletonWrapper::registerThread() called before watchdog is initialized! Exiting app..."
                << false;
        QTest::newRow("unregister before installation")
                << "WatchdogSingletonWrapper::unregisterThread() called before watchdog is initialized! Exiting app..."
                << false;
    }
    void endsTheProgramForReal()
    {
        QFETCH(QString, message);
        QFETCH(bool, reported);
        const QByteArray scenario = QTest::currentDataTag();
        if (qgetenv(kChildScenario) == scenario)
            runChildScenario(scenario);

        QTemporaryDir childRoot;
        QVERIFY(QDir().mkpath(childRoot.filePath("tmp")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildScenario, scenario);
        environment.insert(kChildRoot, childRoot.path());
        environment.insert("ES_TEST_CLASS", "WatchdogTest");
        // The child is ended in the middle of a test, on purpose: whatever it
        // holds then is no leak, and looking for leaks at that exit only
        // changes its exit code.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        // Whatever the child leaves in its temporary folders goes with ours.
        environment.insert("TMPDIR", childRoot.filePath("tmp"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("endsTheProgramForReal:") + QString::fromUtf8(scenario)});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QVERIFY2(child.exitCode() == 1, qPrintable(output));
        QVERIFY2(output.contains(message), qPrintable(output));

        QFile reportFile(childRoot.path() + kReportPath);
        if (!reported) {
            QVERIFY(!reportFile.exists());
            return;
        }
        QVERIFY(output.contains("WATCHDOG: KILL APP!!!"));
        QVERIFY(reportFile.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(reportFile.readAll());
        QCOMPARE(text.count("*************************"), 2);
        QVERIFY(text.startsWith("\r\n\r\n*************************\r\nSystem date-time: "));
        QVERIFY(text.endsWith("\r\nSoftware version: " + kVersion
                              + "\r\nThread name: Main thread\r\n*************************"));
    }
};

ES_TEST(WatchdogTest)
#include "watchdogtest.moc"
