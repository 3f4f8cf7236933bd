/*
 * Tests the junction box's HistoryLogger for one channel. Covered are the one-day window and its
 * hand-off to long-term logging, the short file that grows until the 61st point forces a full
 * save, the forced full saves for pairing and how repeated requests collapse, failed saves,
 * pausing, clock and time-zone moves, and reading back damaged or split files. Save jobs run on
 * the global thread pool: init creates the history folder, cleanup waits for the pool before
 * deleting the folder, and waitForSaves is called after each step that queues a save. BlockedPool
 * holds the pool's only thread so the test can queue requests while a job waits.
 */
#include "historytesthelpers.h"
#include "logtesthelpers.h"
#include "testregistry.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

using namespace HistoryTest;

namespace {
const QString kMain = QStringLiteral("/opt/History/TKA_History_Ch1");
const QString kShort = kMain + QStringLiteral("_short");

// Built with the same field sequence as a header but with another token, followed by a zero, so
// reading it fails at the token check.
QByteArray badTokenFile()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QString("Other History") << qint32(3) << qint32(1) << quint32(1) << quint32(0) << QDateTime()
           << QDateTime() << quint32(0);
    return bytes;
}

// The first of the points saved, so that a history is there to save whole.
bool firstPointSaved(HistoryLogger& logger, const QList<BasicHistoryPoint>& points)
{
    logger.addHistoryData(points.at(0));
    return waitForSaves(logger);
}

// The clock at 05-Mar-2024 14:02:07 UTC, local time equal to UTC.
struct Clock : LogTest::PinnedClock
{
    Clock()
    {
        ApplicationDateTime::setCurrentDateTimeUtc(LogTest::pinnedNow(), true);
        ApplicationDateTime::setUtcToLocOffset(0);
    }
};

// Holds the thread pool's only thread, so that the next save job waits.
struct BlockedPool
{
    BlockedPool()
    {
        m_threads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    // Unblocks the job, waits for it and for any save it held back, then restores the pool's
    // thread count for later tests.
    ~BlockedPool()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    // m_released makes a second call do nothing, so an early release() in the test and the
    // destructor's call together add only one permit.
    void release()
    {
        if (!m_released)
            m_gate.release();
        m_released = true;
    }
    QSemaphore m_gate;
    int m_threads = 1;
    bool m_released = false;
};
}

// The junction box's history of one channel: the 24-hour window, the main
// and short files, and the moves of the clock.
class HistoryLoggerTest : public QObject
{
    Q_OBJECT
private slots:
    // The folder is created fresh for each test, since cleanup removes it.
    void init() { QDir().mkpath(RootPath::resolve("/opt/History")); }
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QDir(RootPath::resolve("/opt/History")).removeRecursively();
    }

    // With N = kDayPoints, N+1 steps follow one mark. The window keeps N unmarked points: day[0]
    // leaves together with the mark before it, so the first kept point is day[1].
    // dataForLongTermReady fires once, carrying N+1 points including the mark.
    void windowKeepsOneDayOfUnmarkedPoints()
    {
        LogCapture quiet;
        HistoryLogger logger(1, true, kMain);
        QSignalSpy dayReady(&logger, &HistoryLogger::dataForLongTermReady);
        logger.addMarkData(point(baseTime().addSecs(-5), 1.0f, "Buoy"));
        const QList<BasicHistoryPoint> day = steps(HistoryLogger::kDayPoints + 1);
        for (const BasicHistoryPoint& p : day)
            logger.addHistoryData(p);
        QVERIFY(waitForSaves(logger));
        // The mark went with the oldest unmarked point and did not count.
        QCOMPARE(logger.getHistorySize(), HistoryLogger::kDayPoints);
        QCOMPARE(logger.getHistoryPointsList().first().dateTime, day.at(1).dateTime);
        QVERIFY(!logger.getHistoryPointsList().first().hasMark());
        QCOMPARE(logger.getLastHistoryPoint().dateTime, day.last().dateTime);
        // A full day goes to long-term logging once, with the mark.
        QCOMPARE(dayReady.count(), 1);
        QCOMPARE(dayReady.first().first().value<QList<BasicHistoryPoint>>().size(), HistoryLogger::kDayPoints + 1);
    }

    // Points 1 to 60 are saved to the short file only and the main file is never created; the 61st
    // makes a full save that writes all 61 to main, deletes the short file and clears
    // shortPoints().
    void sixtyFirstShortPointMakesFullSave()
    {
        HistoryLogger logger(1, true, kMain);
        LogCapture quiet;
        const QList<BasicHistoryPoint> points = steps(61);
        for (int i = 0; i < 60; ++i) {
            logger.addHistoryData(points.at(i));
            QVERIFY(waitForSaves(logger));
        }
        QVERIFY(!LogTest::exists(kMain));
        QCOMPARE(readBoard(kShort).points.size(), 60);
        logger.addHistoryData(points.last());
        QVERIFY(waitForSaves(logger));
        QVERIFY(sameMoment(readBoard(kMain).points, points));
        QVERIFY(!LogTest::exists(kShort));
        QVERIFY(logger.shortPoints().isEmpty());
    }

    // A forced request makes the current save and the next point's save full (main reaches 2
    // points with no short file); the third point goes short again.
    void forcedSaveIsFullTwice()
    {
        HistoryLogger logger(1, true, kMain);
        LogCapture quiet;
        const QList<BasicHistoryPoint> points = steps(4);
        QVERIFY(firstPointSaved(logger, points));
        logger.recordEntireHistoryToFile_forNext10Secs();
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 1);
        QVERIFY(!LogTest::exists(kShort));
        logger.addHistoryData(points.at(1));
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 2);
        QVERIFY(!LogTest::exists(kShort));
        logger.addHistoryData(points.at(2));
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 2);
        QCOMPARE(readBoard(kShort).points.size(), 1);
    }

    // Every pairing asks for the whole history, and anyone on the ship's
    // network may pair as often as it likes: requests while the full saves
    // of an earlier one are still to come rewrite the file no more often.
    void pairingFloodRewritesTheHistoryOnce()
    {
        HistoryLogger logger(1, true, kMain);
        LogCapture quiet;
        const QList<BasicHistoryPoint> points = steps(3);
        QVERIFY(firstPointSaved(logger, points));
        QSignalSpy saved(&logger, &HistoryLogger::historySaved);
        for (int i = 0; i < 20; ++i) {
            logger.recordEntireHistoryToFile_forNext10Secs();
            QVERIFY(waitForSaves(logger));
        }
        QCOMPARE(saved.count(), 1);
        // The next point is still saved whole, the one after it short again.
        logger.addHistoryData(points.at(1));
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 2);
        QVERIFY(!LogTest::exists(kShort));
        logger.addHistoryData(points.at(2));
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kShort).points.size(), 1);
        // Once they are done, a new pairing is saved whole at once.
        logger.recordEntireHistoryToFile_forNext10Secs();
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 3);
        QVERIFY(!LogTest::exists(kShort));
    }

    void requestsDuringAJobLeaveOneSaveOfTheLastKind_data()
    {
        QTest::addColumn<bool>("lastFull");
        QTest::newRow("last one short") << false;
        QTest::newRow("last one full") << true;
    }
    // A save is queued behind the blocked thread; the requests made meanwhile collapse into one
    // save of the kind asked last, so afterwards only the main file exists for a full request and
    // only the short file for a short one.
    void requestsDuringAJobLeaveOneSaveOfTheLastKind()
    {
        QFETCH(bool, lastFull);
        HistoryLogger logger(1, true, kMain);
        LogCapture quiet;
        {
            BlockedPool pool;
            logger.addHistoryData(steps(1).first());
            QVERIFY(logger.isSaving());
            logger.recordData(!lastFull);
            logger.recordData(!lastFull);
            logger.recordData(lastFull);
            QVERIFY(!LogTest::exists(kShort));
            pool.release();
            QVERIFY(waitForSaves(logger));
        }
        QCOMPARE(LogTest::exists(kMain), lastFull);
        QCOMPARE(LogTest::exists(kShort), !lastFull);
    }

    // Two points, then the short file holds both.
    void failedFullSaveKeepsTheShortFile()
    {
        HistoryLogger logger(1, true, kMain);
        LogCapture log;
        const QList<BasicHistoryPoint> points = steps(3);
        logger.addHistoryData(points.at(0));
        QVERIFY(waitForSaves(logger));
        logger.addHistoryData(points.at(1));
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kShort).points.size(), 2);

        // The main file cannot be written: a folder stands in its place.
        QVERIFY(QDir().mkpath(RootPath::resolve(kMain)));
        logger.recordData(true);
        QVERIFY(waitForSaves(logger));
        QVERIFY(log.contains("Can't open file for writing!"));
        QCOMPARE(readBoard(kShort).points.size(), 2);

        // The next save is full whatever it was asked to be.
        QVERIFY(QDir(RootPath::resolve(kMain)).removeRecursively());
        // After the failed full save this point is saved whole, so main holds all three points and
        // the short file is deleted.
        logger.addHistoryData(points.at(2));
        QVERIFY(waitForSaves(logger));
        QVERIFY(sameMoment(readBoard(kMain).points, points));
        QVERIFY(!LogTest::exists(kShort));
    }

    // While paused, one step and one mark go to pausedPoints and not the history. Restarting joins
    // them, and the resumed point, 3600 s after the last one, carries a gap of 360. One save
    // writes all 3 points, and completeHistoryChanged fires once; starting again while already
    // recording emits nothing more.
    void pausedPointsJoinWithAGap()
    {
        HistoryLogger logger(1, true, kMain);
        logger.setCompletionDelayMs(0);
        QSignalSpy complete(&logger, &HistoryLogger::completeHistoryChanged);
        LogCapture quiet;
        logger.addHistoryData(point(baseTime()));
        logger.startStopRecording(false);
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 1);
        logger.addHistoryData(point(baseTime().addSecs(3600)));
        logger.addMarkData(point(baseTime().addSecs(3605), 1.0f, "Buoy"));
        QCOMPARE(logger.getHistorySize(), 1);
        QCOMPARE(logger.pausedPoints().size(), 2);

        logger.startStopRecording(true);
        QCOMPARE(logger.getHistorySize(), 3);
        QCOMPARE(logger.getHistoryPointsList().at(1).gap, 360);
        QVERIFY(logger.pausedPoints().isEmpty());
        QVERIFY(waitForSaves(logger));
        QCOMPARE(readBoard(kMain).points.size(), 3);
        QTRY_COMPARE(complete.count(), 1);

        logger.startStopRecording(true);
        QTest::qWait(20);
        QCOMPARE(complete.count(), 1);
    }

    void clockMoveShiftsBackToTheNewestRestart()
    {
        Clock clock;
        LogCapture quiet;
        HistoryLogger logger(1, true, kMain);
        const QList<BasicHistoryPoint> original{point(baseTime()), point(baseTime().addSecs(10), 1.0f, "Reboot"),
                                                point(baseTime().addSecs(20)), point(baseTime().addSecs(30))};
        for (const BasicHistoryPoint& p : original)
            logger.addMarkData(p);
        QVERIFY(waitForSaves(logger));

        // A 0 signals no clock change, so the points stay as they are.
        logger.setTimeChanged(0);
        QVERIFY(sameMoment(logger.getHistoryPointsList(), original));

        // From the newest Reboot mark on, points are shifted by the seconds from the last point to
        // pinnedNow(), so the last lands on pinnedNow(). The point before the mark keeps its time,
        // and the saved file matches the shifted list.
        logger.setTimeChanged(1);
        const qint64 shift = original.last().dateTime.secsTo(LogTest::pinnedNow());
        const QList<BasicHistoryPoint> moved = logger.getHistoryPointsList();
        QCOMPARE(moved.last().dateTime, LogTest::pinnedNow());
        QCOMPARE(moved.at(1).dateTime, original.at(1).dateTime.addSecs(shift));
        QCOMPARE(moved.at(0).dateTime, original.at(0).dateTime);
        QVERIFY(waitForSaves(logger));
        QVERIFY(sameMoment(readBoard(kMain).points, moved));
    }

    void timeZoneMoveOfMoreThanTenSeconds_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("converted");
        QTest::newRow("10 s") << 10 << false;
        QTest::newRow("11 s") << 11 << true;
        QTest::newRow("one hour west") << -3600 << true;
    }
    // A move of 10 s is ignored and one of 11 s or more is applied. Only the points from the
    // newest Reboot mark on get the new utcOffset and offsetFromUtc, the point before the mark
    // keeps 0, and sameMoment confirms no point's instant changes.
    void timeZoneMoveOfMoreThanTenSeconds()
    {
        QFETCH(int, offset);
        QFETCH(bool, converted);
        QList<BasicHistoryPoint> list{point(baseTime()), point(baseTime().addSecs(10), 1.0f, "Reboot"),
                                      point(baseTime().addSecs(20))};
        const QList<BasicHistoryPoint> before = list;
        HistoryLogger::updateTimeZoneOffset(list, offset);
        QVERIFY(sameMoment(list, before));
        QCOMPARE(list.last().utcOffset, converted ? offset : 0);
        QCOMPARE(list.last().dateTime.offsetFromUtc(), converted ? offset : 0);
        QCOMPARE(list.at(1).utcOffset, converted ? offset : 0);
        QCOMPARE(list.first().utcOffset, 0);
    }

    // The main file's wrong token is logged, yet the short file's 3 points are still loaded; the
    // next save writes them all into main and deletes the short file.
    void badMainFileStillReadsTheShortFile()
    {
        LogCapture log;
        QVERIFY(EsTest::writeBoardFile(kMain, badTokenFile()));
        QVERIFY(saveBoard(kShort, steps(3)));
        HistoryLogger logger(1, true, kMain);
        logger.readFromFile();
        QVERIFY(log.contains("History file header error: Wrong Token"));
        QVERIFY(sameMoment(logger.getHistoryPointsList(), steps(3)));
        QVERIFY(waitForSaves(logger));
        QVERIFY(sameMoment(readBoard(kMain).points, steps(3)));
        QVERIFY(!LogTest::exists(kShort));
    }

    // Main holds steps 0..4 and short holds the next 2, so the history reads as steps(7), and the
    // rewrite puts all 7 into main and removes the short file.
    void readBackJoinsMainAndShortFiles()
    {
        LogCapture quiet;
        QVERIFY(saveBoard(kMain, steps(5)));
        QVERIFY(saveBoard(kShort, steps(2, 5)));
        HistoryLogger logger(1, false, kMain);
        logger.readFromFile();
        QVERIFY(sameMoment(logger.getHistoryPointsList(), steps(7)));
        QVERIFY(waitForSaves(logger));
        QVERIFY(sameMoment(readBoard(kMain).points, steps(7)));
        QVERIFY(!LogTest::exists(kShort));
    }

    // With only a mark in the history, the fallback is a fresh point at pinnedNow() with invalid
    // values and no mark. Once a step exists, the step is returned even though a later mark
    // follows it.
    void lastPointWithoutMark()
    {
        Clock clock;
        LogCapture quiet;
        HistoryLogger logger(1, true, kMain);
        logger.addMarkData(point(baseTime(), 1.0f, "Reboot"));
        const BasicHistoryPoint fallback = logger.getLastHistoryPointWithoutMark();
        QCOMPARE(fallback.dateTime, LogTest::pinnedNow());
        QCOMPARE(fallback.depth.belowTransducer, kHistoryInvalidValue);
        QVERIFY(!fallback.hasMark());
        logger.addHistoryData(point(baseTime().addSecs(10), 7.0f));
        logger.addMarkData(point(baseTime().addSecs(20), 1.0f, "Buoy"));
        QCOMPARE(logger.getLastHistoryPointWithoutMark().depth.belowTransducer, 7.0f);
        QVERIFY(logger.containsRebootMark());
        QVERIFY(waitForSaves(logger));
    }
};

ES_TEST_JUNCTIONBOX(HistoryLoggerTest)
#include "historyloggertest.moc"
