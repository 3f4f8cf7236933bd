/*
 * Tests HistoryLogger when it only reads the junction box's main and short files. A point and a
 * mark can be added, a forced full save can be asked for and a clock change signalled, yet both
 * files stay byte for byte unchanged while the mark still enters the in-memory history. A second
 * test checks the drawing times, which close the hour between the old points and the restart so
 * that the points end at pinnedNow() with 10-second spacing.
 */
#include "historytesthelpers.h"
#include "logtesthelpers.h"
#include "testregistry.h"

#include <QTest>

using namespace HistoryTest;

namespace {
const QString kMain = QStringLiteral("/opt/History/TKA_History_Ch1");
const QString kShort = kMain + QStringLiteral("_short");
}

// The display reads the junction box's history files and never writes them.
class HistoryLoggerDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void readsWithoutWriting()
    {
        LogTest::PinnedClock clock;
        ApplicationDateTime::setCurrentDateTimeUtc(LogTest::pinnedNow(), true);
        ApplicationDateTime::setUtcToLocOffset(0);
        LogCapture quiet;
        const QDateTime restart = baseTime().addSecs(3600);
        QVERIFY(saveBoard(kMain, steps(2)));
        QVERIFY(saveBoard(kShort, {point(restart, 1.0f, "Reboot"), point(restart.addSecs(10))}));
        const QByteArray mainBefore = EsTest::readBoardFile(kMain);
        const QByteArray shortBefore = EsTest::readBoardFile(kShort);

        HistoryLogger logger(1, true, kMain);
        logger.readFromFile();
        logger.addHistoryData(point(restart.addSecs(20)));
        logger.addMarkData(point(restart.addSecs(25), 1.0f, "Buoy"));
        logger.recordEntireHistoryToFile_forNext10Secs();
        logger.setTimeChanged(1);
        QVERIFY(waitForSaves(logger));
        // Also waiting for the global pool makes sure any stray write has finished before the file
        // bytes are compared.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(EsTest::readBoardFile(kMain), mainBefore);
        QCOMPARE(EsTest::readBoardFile(kShort), shortBefore);
        // Its own history: the files plus the mark, no recorded point.
        QCOMPARE(logger.getHistorySize(), 5);
        QCOMPARE(logger.getLastHistoryPoint().mark.text, QString("Buoy"));
    }

    // The main points lie an hour before the restart, yet the drawing times are counted back from
    // pinnedNow() in 10-second steps: index 3 is at now, 2 (the Reboot mark) at now-10, 1 at
    // now-20 and 0 at now-30.
    void drawingLeavesOutTheTimeTheUnitWasOff()
    {
        LogTest::PinnedClock clock;
        ApplicationDateTime::setCurrentDateTimeUtc(LogTest::pinnedNow(), true);
        ApplicationDateTime::setUtcToLocOffset(0);
        LogCapture quiet;
        const QDateTime restart = baseTime().addSecs(3600);
        QVERIFY(saveBoard(kMain, steps(2)));
        QVERIFY(saveBoard(kShort, {point(restart, 1.0f, "Reboot"), point(restart.addSecs(10))}));
        HistoryLogger logger(1, true, kMain);
        logger.readFromFile();
        const QList<BasicHistoryPoint> points = logger.getHistoryPointsList();
        QCOMPARE(points.size(), 4);
        QCOMPARE(points.at(3).drawingDateTime, LogTest::pinnedNow());
        QCOMPARE(points.at(2).drawingDateTime, LogTest::pinnedNow().addSecs(-10));
        // The point before the restart is drawn one step before its mark.
        QCOMPARE(points.at(1).drawingDateTime, LogTest::pinnedNow().addSecs(-20));
        QCOMPARE(points.at(0).drawingDateTime, LogTest::pinnedNow().addSecs(-30));
    }
};

ES_TEST_DISPLAY(HistoryLoggerDisplayTest)
#include "historyloggerdisplaytest.moc"
