/*
 * Checks how ApplicationDateTime keeps the application clock as two stored offsets: one from the
 * system UTC clock and one from UTC to local time. Each offset is replaced only when a received
 * value moves it by 31 s or more. Before each case a fixed system clock is installed, and the two
 * helpers drive the stored offsets to known values, so every case starts from a known state.
 * Further cases cover the validity flags, the zone text, the date command sent through a recording
 * runner, and reads of the offset from another thread.
 */
#include "recordingcommandrunner.h"
#include "settings/applicationdatetime.h"
#include "testregistry.h"

#include <QTest>
#include <QThread>

namespace {
// The instant the installed system clock reports; init resets it before every case, and midnight
// moves it.
QDateTime g_systemNow;

QDateTime fixedSystemClock()
{
    return g_systemNow;
}

QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Brings the stored offsets to known values whatever earlier cases left.
void forceUtcOffset(qint64 secs)
{
    // Two sets are needed because a single set is ignored when the target lies within 30 s of the
    // stored offset, e.g. stored 100 and target 110. The first set either lands or is ignored
    // because the stored offset is already within 30 s of secs + 100000. Either way, the second
    // set then moves the offset by at least 99970 s and is stored.
    ApplicationDateTime::setCurrentDateTimeUtc(g_systemNow.addSecs(secs + 100000), false);
    ApplicationDateTime::setCurrentDateTimeUtc(g_systemNow.addSecs(secs), false);
    QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), secs);
}

void forceLocalOffset(int secs)
{
    // The flag is cleared first. With the flag cleared the offset reads 0, so the comparison below
    // also shows that the set made the offset readable again.
    ApplicationDateTime::setLocTimeValid(false);
    ApplicationDateTime::setUtcToLocOffset(secs);
    QCOMPARE(ApplicationDateTime::UtcJbToLocJbSecsOffset(), secs);
}
} // namespace

class ApplicationDateTimeTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Every case starts at noon UTC; cases that need another instant change it afterwards.
        g_systemNow = utc(2023, 3, 5, 12, 0, 0);
        ApplicationDateTime::setSystemClock(&fixedSystemClock);
    }

    void cleanupTestCase()
    {
        forceUtcOffset(0);
        forceLocalOffset(0);
        // Takes the fixed clock out again, so code run after this class does not read it.
        ApplicationDateTime::setSystemClock(nullptr);
    }

    void utcOffsetMovesOnlyBy31SecondsOrMore_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<bool>("changed");
        // The rows probe the threshold: a difference of exactly 30 s in either direction leaves
        // the stored offset, while 31 s replaces it.
        QTest::newRow("30 s later ignored") << qint64(100) << qint64(130) << false;
        QTest::newRow("31 s later stored") << qint64(100) << qint64(131) << true;
        QTest::newRow("30 s earlier ignored") << qint64(100) << qint64(70) << false;
        QTest::newRow("31 s earlier stored") << qint64(100) << qint64(69) << true;
        // Going back to zero is a change of 100 s, so it is stored like any other change.
        QTest::newRow("back to the system clock") << qint64(100) << qint64(0) << true;
        QTest::newRow("a day behind") << qint64(0) << qint64(-86400) << true;
    }
    void utcOffsetMovesOnlyBy31SecondsOrMore()
    {
        QFETCH(qint64, stored);
        QFETCH(qint64, received);
        QFETCH(bool, changed);
        forceUtcOffset(stored);
        QCOMPARE(ApplicationDateTime::setCurrentDateTimeUtc(g_systemNow.addSecs(received), false), changed);
        // When the value is ignored the old offset stays in force, so the application time is the
        // fixed system time plus that offset, reported in UTC.
        const qint64 expected = changed ? received : stored;
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), expected);
        QCOMPARE(ApplicationDateTime::currentDateTimeUtc(), g_systemNow.addSecs(expected));
        QCOMPARE(ApplicationDateTime::currentDateTimeUtc().timeSpec(), Qt::UTC);
    }

    void localOffsetMovesOnlyBy31SecondsOrMore_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("changed");
        // The base offset is 3600. Both 3630 and 3570 differ by 30 s and are ignored, while 3631
        // and 3569 differ by 31 s and are stored. Negative offsets are accepted.
        QTest::newRow("30 s more ignored") << 3630 << false;
        QTest::newRow("31 s more stored") << 3631 << true;
        QTest::newRow("30 s less ignored") << 3570 << false;
        QTest::newRow("31 s less stored") << 3569 << true;
        QTest::newRow("west of Greenwich") << -5400 << true;
    }
    void localOffsetMovesOnlyBy31SecondsOrMore()
    {
        QFETCH(int, offset);
        QFETCH(bool, changed);
        forceLocalOffset(3600);
        QCOMPARE(ApplicationDateTime::setUtcToLocOffset(offset), changed);
        // Setting a local offset is expected to leave the UTC date valid.
        QVERIFY(ApplicationDateTime::isJbUtcDateValid());
        const int expected = changed ? offset : 3600;
        QCOMPARE(ApplicationDateTime::UtcJbToLocJbSecsOffset(), expected);
        const QDateTime local = ApplicationDateTime::currentDateTimeLoc();
        QCOMPARE(local.offsetFromUtc(), expected);
        // QDateTime equality compares instants, so the local time with its offset equals the UTC
        // time.
        QCOMPARE(local, ApplicationDateTime::currentDateTimeUtc()); // the same instant
    }

    // A received time with its zone sets both offsets; repeating it changes nothing.
    void receivedTimeWithZoneSetsBothOffsets()
    {
        forceUtcOffset(0);
        forceLocalOffset(0);
        // The received time is the fixed time plus 500 s, shown at UTC+2. Its instant sets the
        // system-to-UTC offset to 500, and its zone sets the local offset to 7200.
        QDateTime received = g_systemNow.addSecs(500).toOffsetFromUtc(7200);
        QVERIFY(ApplicationDateTime::setCurrentDateTime(received));
        QVERIFY(ApplicationDateTime::isJbUtcDateValid());
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(500));
        QCOMPARE(ApplicationDateTime::UtcJbToLocJbSecsOffset(), 7200);
        // 20 s later is within the 30 s band, so neither offset moves and the call reports false.
        QVERIFY(!ApplicationDateTime::setCurrentDateTime(received.addSecs(20)));

        const QDateTime local = ApplicationDateTime::currentDateTimeLoc();
        // 12:00:00 plus 500 s is 12:08:20 UTC, and two hours east of that gives 14:08:20.
        QCOMPARE(local.time(), QTime(14, 8, 20));
        // While the local offset is valid, every local-preferring reader returns that same local
        // time, and the Jb UTC reader matches the plain UTC one.
        QCOMPARE(ApplicationDateTime::currentDateTime_LocPreffered(), local);
        QCOMPARE(ApplicationDateTime::currentJbDateTimeLoc(), local);
        QCOMPARE(ApplicationDateTime::currentJbDateTime_LocPreffered(), local);
        QCOMPARE(ApplicationDateTime::currentJbDateTimeUtc(), ApplicationDateTime::currentDateTimeUtc());
    }

    // An unreadable received time leaves both clocks alone instead of resetting them.
    void invalidReceivedTimeChangesNothing()
    {
        RecordingCommandRunner runner;
        forceUtcOffset(500);
        forceLocalOffset(3600);
        // Each setter rejects a default-constructed, invalid QDateTime, and the Linux setter runs
        // no command for it.
        QVERIFY(!ApplicationDateTime::setCurrentDateTime(QDateTime()));
        QVERIFY(!ApplicationDateTime::setCurrentDateTimeUtc(QDateTime(), true));
        ApplicationDateTime::setCurrentDateTime_Linux(QDateTime());
        QVERIFY(runner.calls.isEmpty());
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(500));
        QCOMPARE(ApplicationDateTime::UtcJbToLocJbSecsOffset(), 3600);
    }

    // Offsets are differences of whole date-times, so times on both sides of
    // midnight compare by seconds, never by a day of 24 hours.
    void midnight()
    {
        // Ten seconds before midnight UTC.
        g_systemNow = utc(2023, 3, 5, 23, 59, 50);
        forceUtcOffset(0);
        // 00:00:20 on the next day is 30 s after 23:59:50, so it is ignored. 00:00:21 is 31 s
        // after, so it is stored and gives an offset of 31.
        QVERIFY(!ApplicationDateTime::setCurrentDateTimeUtc(utc(2023, 3, 6, 0, 0, 20), true));
        QCOMPARE(ApplicationDateTime::currentDateTimeUtc(), g_systemNow);
        QVERIFY(ApplicationDateTime::setCurrentDateTimeUtc(utc(2023, 3, 6, 0, 0, 21), true));
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(31));
        QCOMPARE(ApplicationDateTime::currentDateTimeUtc(), utc(2023, 3, 6, 0, 0, 21));

        // Received in local time one hour east: the same instant.
        forceUtcOffset(0);
        // 01:00:21 at UTC+1 is 00:00:21 UTC, the same instant as before, and hence the same 31 s.
        const QDateTime zoned(QDate(2023, 3, 6), QTime(1, 0, 21), Qt::OffsetFromUTC, 3600);
        QVERIFY(ApplicationDateTime::setCurrentDateTime(zoned));
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(31));

        // Local time past midnight while UTC is still on the earlier day.
        forceUtcOffset(0);
        forceLocalOffset(3600);
        // 23:59:50 UTC plus one hour is 00:59:50 on the next day, while the UTC date stays on the
        // earlier day.
        QCOMPARE(ApplicationDateTime::currentDateTimeLoc().date(), QDate(2023, 3, 6));
        QCOMPARE(ApplicationDateTime::currentDateTimeUtc().date(), QDate(2023, 3, 5));
    }

    void validityFlags()
    {
        forceLocalOffset(3600);
        // With the local flag cleared, the local offset reads 0 and the local time prints like the
        // UTC time in ISO form.
        ApplicationDateTime::setLocTimeValid(false);
        QVERIFY(!ApplicationDateTime::isLocJbTimeValid());
        QCOMPARE(ApplicationDateTime::UtcJbToLocJbSecsOffset(), 0);
        QCOMPARE(ApplicationDateTime::currentDateTimeLoc().toString(Qt::ISODate),
                 ApplicationDateTime::currentDateTimeUtc().toString(Qt::ISODate));

        ApplicationDateTime::setUtcTimeValid(true);
        QVERIFY(ApplicationDateTime::isUtcJbTimeValid());
        // In this state the formatted UTC text is NA. Once the UTC offset has been forced to 60
        // and the local flag raised, the same call gives the fixed time plus 60 s, 12:01:00.
        QCOMPARE(ApplicationDateTime::utcDateTimeString("dd MMM yyyy hh:mm:ss"), QString("NA"));

        forceUtcOffset(60);
        ApplicationDateTime::setLocTimeValid(true);
        QVERIFY(ApplicationDateTime::isLocJbTimeValid());
        QVERIFY(ApplicationDateTime::isJbUtcDateValid());
        QCOMPARE(ApplicationDateTime::utcDateTimeString("dd MMM yyyy hh:mm:ss"), QString("05 Mar 2023 12:01:00"));

        ApplicationDateTime::setUtcTimeValid(false);
        QVERIFY(!ApplicationDateTime::isUtcJbTimeValid());
        ApplicationDateTime::setLocTimeValid(false);
    }

    void timeZoneText_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("expected");
        // A zero offset is written as plain UTC; any other offset is written as UTC with a sign
        // and hh:mm. The sign is kept when the hours are zero, so -1800 gives UTC-00:30. An offset
        // of +12 h moves the shown date to the next day.
        QTest::newRow("UTC") << 0 << "2023-03-05 12:00 UTC";
        QTest::newRow("-1:30") << -5400 << "2023-03-05 10:30 UTC-01:30";
        QTest::newRow("+5:30") << 19800 << "2023-03-05 17:30 UTC+05:30";
        QTest::newRow("-0:30") << -1800 << "2023-03-05 11:30 UTC-00:30";
        QTest::newRow("+12") << 43200 << "2023-03-06 00:00 UTC+12:00";
    }
    void timeZoneText()
    {
        QFETCH(int, offset);
        QFETCH(QString, expected);
        // The same instant, noon UTC, expressed at each row's offset.
        const QDateTime t = utc(2023, 3, 5, 12, 0, 0).toOffsetFromUtc(offset);
        QCOMPARE(ApplicationDateTime::toStringWithTimeZoneOffset(t, "yyyy-MM-dd hh:mm", QLocale::c()), expected);
    }

    void settingTheSystemClockRunsDate_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("argument");
        // The argument is yyyy-MM-dd hh:mm:ss in UTC. In the zoned row, 14:07:09 at UTC-01:30
        // becomes 15:37:09.
        QTest::newRow("UTC") << utc(2023, 3, 5, 14, 7, 9) << "2023-03-05 14:07:09";
        // The command gets the time in UTC, with the form every date command takes.
        QTest::newRow("zoned") << QDateTime(QDate(2023, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, -5400)
                               << "2023-03-05 15:37:09";
    }
    void settingTheSystemClockRunsDate()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, argument);
        RecordingCommandRunner runner;
        forceUtcOffset(500);
        // The debug line naming the full command must appear, or the case fails.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Set system time to: date -u -s " + argument));
        ApplicationDateTime::setCurrentDateTime_Linux(time);
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.first().program, QString("date"));
        QCOMPARE(runner.calls.first().arguments, QStringList({"-u", "-s", argument}));
        // The command is expected to run not detached, with a 1000 ms timeout.
        QVERIFY(!runner.calls.first().detached);
        QCOMPARE(runner.calls.first().timeoutMs, 1000);
        // Once the system clock carries the time, the application clock follows it.
        QTRY_COMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(0));
        // With the offset back to 0, the application time is the fixed system time itself.
        QCOMPARE(ApplicationDateTime::currentDateTimeUtc(), g_systemNow);
    }

    // The caller is the main thread: the date command is started, not
    // waited for; a failure is reported and leaves the offset as it was.
    void settingTheSystemClockDoesNotWait()
    {
        RecordingCommandRunner runner;
        // holdJobs keeps the started job unfinished, so the offset can be checked while the
        // command is still running.
        runner.holdJobs = true;
        forceUtcOffset(500);
        ApplicationDateTime::setCurrentDateTime_Linux(utc(2023, 3, 5, 14, 7, 9));
        QCOMPARE(runner.calls.size(), 1);
        QVERIFY(runner.calls.first().started);
        QCOMPARE(runner.heldJobCount(), 1);
        // The offset is still 500, because nothing changes before the job finishes.
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(500));
        QTest::ignoreMessage(QtDebugMsg, "Setting the system time failed");
        // The held job is finished with the result this case treats as a failure, and the matching
        // debug line must appear.
        QVERIFY(runner.finishHeldJob(CommandRunner::Result{true, 1, QByteArray()}));
        // A short wait lets queued completion handling run before the offset is checked again.
        QTest::qWait(10);
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(500));
    }

    // Readers in other threads see whole offsets while the clock is being set.
    void offsetsReadWholeFromOtherThreads()
    {
        forceUtcOffset(100);
        // 2^40 needs more than 32 bits, so a value pieced together from halves of 100 and far
        // would match neither of them.
        const qint64 far = qint64(1) << 40;
        QAtomicInt torn = 0;
        QThread* reader = QThread::create([&torn, far] {
            for (int i = 0; i < 20000; ++i) {
                const qint64 offset = ApplicationDateTime::utcSystemToUtcJbSecsOffset();
                // Any other value counts as a read that saw the offset half-written.
                if (offset != 100 && offset != far)
                    torn.fetchAndAddOrdered(1);
            }
        });
        reader->start();
        // Odd i sets an offset of 100 and even i sets far. Each step differs from the last by far
        // more than 30 s, so every set is stored.
        for (int i = 0; i < 2000; ++i)
            ApplicationDateTime::setCurrentDateTimeUtc(g_systemNow.addSecs(i % 2 ? 100 : far), false);
        // The wait is bounded, so a stuck reader fails the case instead of hanging it.
        QVERIFY(reader->wait(60000));
        delete reader;
        QCOMPARE(torn.loadAcquire(), 0);
    }
};

ES_TEST(ApplicationDateTimeTest)
#include "applicationdatetimetest.moc"
