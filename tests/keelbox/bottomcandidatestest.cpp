/*
 * Checks, through TestableDetector, the stages that turn one ping's rising edges into a bottom
 * index: slope classes from the index history, fitting new edges into four candidate tracks with
 * eight-entry strength histories, scoring the tracks, and not mistaking a multiple of the bottom
 * for the bottom. Each test sets up a detector by hand with setters for tracks, edges, pings,
 * certainty counter and slope class. It then calls one stage and compares the tracks, histories,
 * counter or chosen index left behind. Settings are reset to defaults before and after each test,
 * and init turns the shallowest-track preference off, so only shallowestTrackPreferred meets it.
 */
#include "diagnosticsdefaults.h"
#include "testabledetector.h"
#include "testregistry.h"

#include <QTest>

namespace {
// Window widths passed to fitNewIndexes; the rows of selectedTrackWindows show each wider one
// accepting a farther edge at a lower certainty.
const QVector<int> kWindows{50, 100, 160, 220};
// Every sample is 100, so echo lies between any track and any edge, unlike the zeroed gap in
// unconnectedEdgeIsNotFollowed; tests pass it as all three pings.
const std::vector<unsigned int> kEchoEverywhere(3000, 100);
}

// Rising edges of a ping, their fitting to the candidate tracks, the ranking
// of alternatives and the choice of the bottom track.
class BottomCandidatesTest : public QObject
{
    Q_OBJECT
private:
    // Settings returned by diagnosticsAtDefaults; tests change it before a stage runs and read the
    // file logging importance from it afterwards.
    ESDiagnosticsSetup* m_settings = nullptr;

private slots:
    void init()
    {
        m_settings = diagnosticsAtDefaults();
        m_settings->setBottomDetectionAmplifyShallowestIndex(2); // Never, unless a test asks
    }
    // Resets the settings after every test, so a change made by one test, such as the preference
    // in shallowestTrackPreferred, does not reach the next.
    void cleanup() { diagnosticsAtDefaults(); }

    void slopeClasses_data()
    {
        // Growing indexes (the rows named falling) give classes 4 and 5, shrinking ones give 2 and
        // 1, a level history gives 3, and 50 stands for no class.
        QTest::addColumn<QVector<int>>("history");
        QTest::addColumn<int>("slopeClass");
        // Four entries are too short for a class; the level row shows that five are enough.
        QTest::newRow("too short") << QVector<int>{1000, 1010, 1020, 1030} << 50;
        QTest::newRow("level") << QVector<int>{1000, 1001, 999, 1000, 1000} << 3;
        QTest::newRow("falling fast") << QVector<int>{1000, 1050, 1100, 1150, 1200, 1250, 1300} << 5;
        QTest::newRow("rising fast") << QVector<int>{1300, 1250, 1200, 1150, 1100, 1050, 1000} << 1;
        QTest::newRow("falling") << QVector<int>{1000, 1010, 1020, 1030, 1040, 1050, 1060} << 4;
        QTest::newRow("rising") << QVector<int>{1060, 1050, 1040, 1030, 1020, 1010, 1000} << 2;
        QTest::newRow("zigzag beyond 200") << QVector<int>{1000, 1100, 1000, 1100, 1000, 1100} << 50;
    }
    void slopeClasses()
    {
        QFETCH(QVector<int>, history);
        QFETCH(int, slopeClass);
        TestableDetector detector;
        detector.setHistory(history);
        // The class is computed from the history set just before; slopeClass only reads the
        // result.
        detector.calculateCurrentSlope();
        QCOMPARE(detector.slopeClass(), slopeClass);
    }

    void firstFittingFillsTracks()
    {
        TestableDetector detector;
        // Zero index and zero strength mark an empty edge slot.
        detector.setEdges({400, 900, 0, 0}, {30, 20, 0, 0});
        detector.fitNewIndexes(kWindows, 0);
        // With every track empty, each edge lands in the track of its own slot.
        QCOMPARE(detector.trackIndexes(), (QVector<int>{400, 900, 0, 0}));
        QCOMPARE(detector.trackHistories()[0].last(), 30);
        QCOMPARE(detector.trackHistories()[1].last(), 20);
        // An unused slot keeps its all-zero history of eight entries.
        QCOMPARE(detector.trackHistories()[2], QVector<int>(8, 0));
    }

    void selectedTrackWindows_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("counter");
        // The selected track at 400 with slope class 4 is offered one edge; the row names give the
        // narrowest window's range, and the counter of 15 stays for an edge inside it but falls to
        // 9, 6 or 3 as a wider window is needed.
        QTest::newRow("460 inside W0 365..465") << 460 << 15;
        QTest::newRow("470 needs W1: certainty Ok") << 470 << 9;
        QTest::newRow("570 needs W2: certainty Decent") << 570 << 6;
        QTest::newRow("600 needs W3: certainty Weak") << 600 << 3;
    }
    void selectedTrackWindows()
    {
        QFETCH(int, edge);
        QFETCH(int, counter);
        TestableDetector detector;
        detector.setPings(kEchoEverywhere, kEchoEverywhere, kEchoEverywhere);
        detector.setTrack(0, 400, QVector<int>(8, 25));
        detector.setSelected(0, true);
        detector.setSlopeClass(4);
        detector.setCounter(15);
        detector.setEdges({edge, 0, 0, 0}, {30, 0, 0, 0});
        // Whichever window takes the edge, the track moves onto it and appends the edge's strength
        // 30.
        detector.fitNewIndexes(kWindows, 15);
        QCOMPARE(detector.trackIndexes()[0], edge);
        QCOMPARE(detector.trackHistories()[0].last(), 30);
        QCOMPARE(detector.bottomDetectedCounter(), counter);
    }

    void duplicateTracksKeepTheSteadierOne()
    {
        TestableDetector detector;
        detector.setPings(kEchoEverywhere, kEchoEverywhere, kEchoEverywhere);
        // Both tracks lie near the edge at 700, 10 and 5 samples away; track 1 has five echoes
        // among its newest entries against track 0's three.
        detector.setTrack(0, 690, {0, 0, 0, 0, 0, 5, 5, 5});
        detector.setTrack(1, 705, {0, 0, 0, 5, 5, 5, 5, 5});
        detector.setEdges({700, 0, 0, 0}, {9, 0, 0, 0});
        detector.fitNewIndexes(kWindows, 0);
        // The other track is cleared, so the edge is held by one track only.
        QCOMPARE(detector.trackIndexes()[1], 700);
        QCOMPARE(detector.trackIndexes()[0], 0);
        // The history moves one place to the left, drops its oldest entry and appends the edge
        // strength 9.
        QCOMPARE(detector.trackHistories()[1], (QVector<int>{0, 0, 5, 5, 5, 5, 5, 9}));
    }

    void unconnectedEdgeIsNotFollowed()
    {
        std::vector<unsigned int> gap = kEchoEverywhere;
        // Zeros at 650 to 659 in every ping leave no echo between the track at 600 and the edge at
        // 680.
        std::fill(gap.begin() + 650, gap.begin() + 660, 0u);
        TestableDetector detector;
        detector.setPings(gap, gap, gap);
        detector.setTrack(0, 600, QVector<int>(8, 5));
        detector.setTrack(1, 1500, QVector<int>(8, 5));
        detector.setEdges({680, 0, 0, 0}, {7, 0, 0, 0});
        detector.fitNewIndexes(kWindows, 0);
        // The free track takes the edge as a new start with a fresh history.
        QCOMPARE(detector.trackIndexes()[0], 680);
        QCOMPARE(detector.trackHistories()[0], (QVector<int>{0, 0, 0, 0, 0, 0, 0, 7}));
    }

    void scores_data()
    {
        // The counter scales the score of the track at the last bottom; per the row names its
        // score is 60 against 120 for the other track, times 4 at 12, 2.8 at 9 and 1.5 at 6, with
        // no factor at 5.
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("selected");
        QTest::newRow("counter 12: 60 x 4 beats 120") << 12 << 0;
        QTest::newRow("counter 9: 60 x 2.8 beats 120") << 9 << 0;
        QTest::newRow("counter 6: 60 x 1.5 loses to 120") << 6 << 1;
        QTest::newRow("counter 5: no bonus") << 5 << 1;
    }
    void scores()
    {
        QFETCH(int, counter);
        QFETCH(int, selected);
        TestableDetector detector;
        detector.setResolution(4);
        // Track 0 sits on the last bottom at 1000, with one strong newest entry; track 1 at 430
        // has a steady strength of 20.
        detector.setTrack(0, 1000, {10, 10, 10, 10, 10, 10, 10, 100});
        detector.setTrack(1, 430, QVector<int>(8, 20));
        detector.setLastBottom(1000);
        detector.setCounter(counter);
        QCOMPARE(detector.getBestFittingIndex(), selected == 0 ? 1000 : 430);
        // Whichever track wins, a bottom counts as detected.
        QVERIFY(detector.isBottomDetected());
    }

    // The time-varied gain lifts a multiple reflection at twice or three
    // times the bottom's index over the bottom. The shallower track is taken
    // for the echo only when it could be one: it held an echo in every ping,
    // and as received, over the last three pings, it is clearly stronger than
    // the deeper one (1000 counts in each).
    void theBottomNotItsMultiple_data()
    {
        QTest::addColumn<int>("shallower");
        QTest::addColumn<unsigned int>("received");
        QTest::addColumn<unsigned int>("receivedBefore");
        QTest::addColumn<QVector<int>>("history");
        QTest::addColumn<int>("selected");
        const QVector<int> steady(8, 30);
        // 500 is half of 1000 and 333 a third; 490 is ten samples off half yet counts (the row's
        // draft), while 430 is no multiple at all.
        QTest::newRow("twice the depth, 6 dB stronger") << 500 << 2000u << 2000u << steady << 500;
        QTest::newRow("twice the depth and a draft") << 490 << 2000u << 2000u << steady << 490;
        QTest::newRow("three times the depth") << 333 << 2000u << 2000u << steady << 333;
        QTest::newRow("no multiple") << 430 << 2000u << 2000u << steady << 1000;
        QTest::newRow("a layer at half the depth, 6 dB weaker") << 500 << 500u << 500u << steady << 1000;
        QTest::newRow("as strong as the deeper one") << 500 << 1000u << 1000u << steady << 1000;
        QTest::newRow("stronger in the last ping only") << 500 << 2000u << 800u << steady << 1000;
        QTest::newRow("not an echo in every ping") << 500 << 2000u << 2000u << QVector<int>{0, 0, 30, 30, 30, 30, 30, 30}
                                                    << 1000;
    }
    void theBottomNotItsMultiple()
    {
        QFETCH(int, shallower);
        QFETCH(unsigned int, received);
        QFETCH(unsigned int, receivedBefore);
        QFETCH(QVector<int>, history);
        QFETCH(int, selected);
        // Each ping has a background of 10, an eight-sample echo at the shallower index with the
        // row's level, and the deeper echo of 1000 at 1000 to 1007.
        const auto ping = [shallower](unsigned int level) {
            std::vector<unsigned int> samples(2500, 10);
            std::fill(samples.begin() + shallower, samples.begin() + shallower + 8, level);
            std::fill(samples.begin() + 1000, samples.begin() + 1008, 1000u);
            return samples;
        };
        TestableDetector detector;
        detector.setResolution(4);
        detector.setWindowWidth(8);
        // Two pings carry receivedBefore and one received, so a shallower echo that is strong in
        // the last ping only fails the three-ping comparison.
        detector.setReceivedPings({ping(receivedBefore), ping(receivedBefore), ping(received)});
        detector.setTrack(0, 1000, QVector<int>(8, 100));
        detector.setTrack(1, shallower, history);
        detector.setLastBottom(1000);
        detector.setCounter(12);
        QCOMPARE(detector.getBestFittingIndex(), selected);
        QVERIFY(detector.isBottomDetected());
    }

    void shallowestTrackPreferred()
    {
        // Setting 0 turns the preference on: the shallower track at 500 wins although its
        // strengths of 5 are far below the deeper track's 100.
        m_settings->setBottomDetectionAmplifyShallowestIndex(0);
        TestableDetector detector;
        detector.setTrack(0, 1000, QVector<int>(8, 100));
        detector.setTrack(1, 500, QVector<int>(8, 5));
        detector.setCounter(12);
        QCOMPARE(detector.getBestFittingIndex(), 500);
    }

    void detectionNeedsRecentEchoes()
    {
        TestableDetector detector;
        detector.setTrack(0, 800, {9, 9, 9, 9, 9, 0, 9, 9});
        detector.setSelected(0, true);
        detector.setTrack(1, 300, {0, 0, 4, 4, 4, 4, 4, 4});
        // The selected track has a gap among its newest six: the detection
        // is lost, and the other track needs only its newest six.
        QCOMPARE(detector.getBestFittingIndex(), 300);
        // The selection moves to track 1 together with the index.
        QCOMPARE(detector.selectedTrack(), 1);
    }

    void keptTrackThenDropped()
    {
        TestableDetector detector;
        detector.setPings(kEchoEverywhere, kEchoEverywhere, kEchoEverywhere);
        detector.setTrack(0, 400, QVector<int>(8, 25));
        detector.setSelected(0, true);
        detector.setSlopeClass(3);
        // Four pings without any edge: the selected track is held at 400 with 1 appended to its
        // history, the about-to-lose counter counts 1 to 4, and the bottom stays detected.
        for (int miss = 1; miss <= 4; ++miss) {
            detector.setEdges({0, 0, 0, 0}, {0, 0, 0, 0});
            detector.fitNewIndexes(kWindows, 0);
            QCOMPARE(detector.trackIndexes()[0], 400);
            QCOMPARE(detector.trackHistories()[0].last(), 1);
            QCOMPARE(detector.getAboutToLoseBottomCounter(), miss);
            QVERIFY(detector.isBottomDetected());
        }
        // The edges are still all zero from the loop; this fifth miss drops the track, ends the
        // detection and raises the logging importance to 3.
        detector.fitNewIndexes(kWindows, 0);
        QCOMPARE(detector.trackIndexes()[0], 0);
        QCOMPARE(m_settings->getFileLoggingImportance(), 3);
        QVERIFY(!detector.isBottomDetected());
    }

    void verticalEdgeFollowsAFallingBottom()
    {
        TestableDetector detector;
        detector.setPings(kEchoEverywhere, kEchoEverywhere, kEchoEverywhere);
        // The history grows by 10, 20 and 30 per ping; the selected track sits at its newest
        // value, 1060.
        detector.setHistory({1000, 1010, 1030, 1060});
        detector.setTrack(0, 1060, QVector<int>(8, 25));
        detector.setSelected(0, true);
        detector.setCounter(10);
        detector.setEdges({900, 1400, 1600, 0}, {5, 6, 7, 0});
        // 900 lies above the track and 1600 lies 540 below it, beyond the 440 passed; 1400, 340
        // below, takes the track, the counter falls from 10 to 3, and the jump is logged at
        // importance 1.
        QVERIFY(detector.checkForVerticalEdge(440));
        QCOMPARE(detector.trackIndexes()[0], 1400);
        QCOMPARE(detector.bottomDetectedCounter(), 3);
        QCOMPARE(m_settings->getFileLoggingImportance(), 1);
        // One step back up, to 990, breaks the steady growth, and no vertical edge is taken.
        detector.setHistory({1000, 990, 1030, 1060});
        QVERIFY(!detector.checkForVerticalEdge(440));
    }

    void risingEdgesOfAPing()
    {
        // Echoes starting at 600 (strong) and 1500 (weaker) over silence.
        std::vector<unsigned int> ping(2500, 0);
        std::fill(ping.begin() + 600, ping.begin() + 700, 20000u);
        std::fill(ping.begin() + 1500, ping.begin() + 1540, 8000u);
        TestableDetector detector;
        detector.setStartingIndex(25);
        detector.detectBiggestRisingEdges(ping, 25, 10, 220);
        // Each edge's strength is the flat level of its echo; unused slots hold 0.
        QCOMPARE(detector.edgeIndexes(), (QVector<int>{600, 1500, 0, 0}));
        QCOMPARE(detector.edgeStrengths(), (QVector<int>{20000, 8000, 0, 0}));
        // A final index in front of the second echo hides it.
        detector.forceSetFinalIndex(1000);
        detector.detectBiggestRisingEdges(ping, 25, 10, 220);
        QCOMPARE(detector.edgeIndexes(), (QVector<int>{600, 0, 0, 0}));
        // Too weak for the minimum SNR: no edge at all.
        detector.setMinSNR(60.0f);
        // -1 removes the final index again, so only the SNR limit can hide the edges.
        detector.forceSetFinalIndex(-1);
        detector.detectBiggestRisingEdges(ping, 25, 10, 220);
        QCOMPARE(detector.edgeIndexes(), (QVector<int>{0, 0, 0, 0}));
    }

    void quietSampleInsideTheEdgeWindowKeepsItsStrength()
    {
        // Noise removal leaves a hole three samples into a weak echo: the
        // edge is still an echo, its strength is its own window's mean, and
        // the peak search stops at the hole.
        std::vector<unsigned int> ping(2500, 0);
        std::fill(ping.begin() + 600, ping.begin() + 640, 10000u);
        ping[603] = 0;
        TestableDetector detector;
        detector.setStartingIndex(25);
        detector.detectBiggestRisingEdges(ping, 25, 10, 220);
        QCOMPARE(detector.edgeIndexes(), (QVector<int>{600, 0, 0, 0}));
        // 9000 is the mean of ten samples from 600 on: nine at 10000 and the one at 0.
        QCOMPARE(detector.edgeStrengths(), (QVector<int>{9000, 0, 0, 0}));
    }

    void noEdgesFreeEveryOtherTrack()
    {
        TestableDetector detector;
        detector.setPings(kEchoEverywhere, kEchoEverywhere, kEchoEverywhere);
        detector.setTrack(0, 400, QVector<int>(8, 25));
        detector.setTrack(1, 900, QVector<int>(8, 25));
        detector.setSelected(0, true);
        detector.setSlopeClass(3);
        // No edge at all in this ping.
        detector.setEdges({0, 0, 0, 0}, {0, 0, 0, 0});
        detector.fitNewIndexes(kWindows, 0);
        // The selected track at 400 is held, while the unselected one at 900 is freed and its
        // history zeroed.
        QCOMPARE(detector.trackIndexes(), (QVector<int>{400, 0, 0, 0}));
        QCOMPARE(detector.trackHistories()[1], QVector<int>(8, 0));
    }
};

// Hands the class to ES_TEST from testregistry.h; the moc include after it is needed because
// Q_OBJECT is declared in a .cpp file.
ES_TEST(BottomCandidatesTest)
#include "bottomcandidatestest.moc"
