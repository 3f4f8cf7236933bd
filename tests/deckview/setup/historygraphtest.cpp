/*
 * Tests ESHistoryWidget, the depth history graph. Each case builds a ShownGraph, a 508×380 graph
 * inside a shown window, and init resets the depth scale to metres. Zoom and move cases step
 * through the span and offset limits. Tick cases call the static timeTicks and clockReference
 * directly, without a widget. Curve cases fill a HistoryLogger through HistoryFixture or real
 * history files and read depths, segments and pixels back. The last cases check the range, the
 * legend's tap toggle and the marks overlay.
 */
#include "historyfixture.h"
#include "testregistry.h"
#include "../widgets/testmainscreen.h"

#include "echogram/depthmarks.h"
#include "echogram/markswidget.h"
#include "logging/historyfile.h"
#include "system/rootpath.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/eshistorysetup.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/essetup.h"
#include "settings/setuptree.h"
#include "setup/eshistorywidget.h"
#include "setup/plotlegendwidget.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

// Collects the tick labels in tick order, so whole lists can be compared.
QStringList labels(const QList<ESHistoryWidget::TimeTick>& ticks)
{
    QStringList texts;
    for (const ESHistoryWidget::TimeTick& tick : ticks)
        texts.append(tick.label);
    return texts;
}

// Collects the tick x positions in the same order as labels.
QList<int> xs(const QList<ESHistoryWidget::TimeTick>& ticks)
{
    QList<int> positions;
    for (const ESHistoryWidget::TimeTick& tick : ticks)
        positions.append(tick.x);
    return positions;
}

// A graph at its design size inside a window, shown.
struct ShownGraph
{
    // The graph is created as the window's child, so it is deleted with the window when a
    // ShownGraph goes out of scope.
    TestMainScreen window;
    ESHistoryWidget* graph = nullptr;

    ShownGraph()
    {
        graph = new ESHistoryWidget(&window);
        // Every 508 and 380 in the cases below relies on this size.
        graph->setBaseSize(508, 380);
        graph->setGeometry(0, 0, 508, 380);
        graph->initializeChannelNumber(0);
        window.show();
    }
};

} // namespace

// The history graph: span and offset, the curves with their gaps and units,
// the time axis, the legend and the marks.
class HistoryGraphTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Scale 0 shows metres, as curvesFromTheHistoryInTheShownUnit checks. A case that switches
        // to feet and fails early still leaves the next case in metres.
        SetupTree::options()->setScalesDepth(0);
    }

    void zoomStepsAndLimits()
    {
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        QList<int> spans;
        while (graph->isZoomInAvailable()) {
            graph->zoomIn();
            spans.append(graph->span());
        }
        // Zooming in from the full day goes 24, 12, 6, 3, 1 hours, and zooming out from 1 goes 2,
        // 4, 8, 16, 24. At 24 hours the offset cannot move, so maxOffset is 0.
        QCOMPARE(spans, QList<int>({12, 6, 3, 1}));
        QVERIFY(!graph->isZoomInAvailable());
        spans.clear();
        while (graph->isZoomOutAvailable()) {
            graph->zoomOut();
            spans.append(graph->span());
        }
        QCOMPARE(spans, QList<int>({2, 4, 8, 16, 24}));
        QCOMPARE(graph->maxOffset(), 0);
    }

    void movesStayWithinTheDay()
    {
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        QVERIFY(!graph->isMoveLeftAvailable());
        graph->zoomIn();
        graph->zoomIn();
        QCOMPARE(graph->span(), 6);
        for (int i = 0; i < 3; ++i)
            graph->moveLeft();
        // Each move goes back by one span: three moves of 6 h give 18, which is the limit 24 - 6.
        QCOMPARE(graph->offset(), 18.0f);
        QCOMPARE(graph->maxOffset(), 18);
        QVERIFY(!graph->isMoveLeftAvailable());
        QVERIFY(graph->isMoveRightAvailable());
        graph->zoomOut();
        QCOMPARE(graph->span(), 12);
        // At 12 hours the offset is clamped to 24 - 12 = 12, and one move right of 12 h brings it
        // to 0.
        QCOMPARE(graph->offset(), 12.0f);
        graph->moveRight();
        QCOMPARE(graph->offset(), 0.0f);
        QVERIFY(!graph->isMoveRightAvailable());
    }

    void hoursAgoTicks()
    {
        // Arguments: width, height, span in hours, hours-ago mode, reference time and a factor of
        // 1.0. Four hours on 508 px put ticks 127 px apart.
        const auto ticks = ESHistoryWidget::timeTicks(508, 380, 4, true, QTime(0, 0), 1.0);
        QCOMPARE(labels(ticks), QStringList({"3:00", "2:00", "1:00", "0:00"}));
        QCOMPARE(xs(ticks), QList<int>({127, 254, 381, 508}));
        // The last label is pulled inside the right edge.
        QCOMPARE(ticks.last().labelRect, QRect(458, 355, 70, 20));
        // Labels are 70 px wide and sit 25 px above the bottom. The first is centred on its tick
        // (127 - 35 = 92), while the last one is shifted left from the centred 473.
        QCOMPARE(ticks.first().labelRect, QRect(92, 355, 70, 20));
        // Moved back: the right edge shows the offset.
        QCOMPARE(labels(ESHistoryWidget::timeTicks(508, 380, 4, true, QTime(6, 0), 1.0)).last(), QStringLiteral("6:00"));
        // Twelve hours and more: the number alone.
        QCOMPARE(labels(ESHistoryWidget::timeTicks(600, 380, 24, true, QTime(0, 0), 1.0)).first(), QStringLiteral("23"));
        // One hour: a half-hour tick in the middle.
        const auto hour = ESHistoryWidget::timeTicks(508, 380, 1, true, QTime(0, 0), 1.0);
        // With a one-hour span the half-hour tick sits halfway, at 254.
        QCOMPARE(labels(hour), QStringList({"0:30", "0:00"}));
        QCOMPARE(xs(hour), QList<int>({254, 508}));
    }

    void clockTicks()
    {
        // Newest point 14:20 UTC, moved back by 6 hours.
        const QTime reference = ESHistoryWidget::clockReference(HistoryFixture::start(), 6.0f);
        // 14:20 moved back by 6 hours gives 8:20.
        QCOMPARE(reference, QTime(8, 20));
        // Six hours on 600 px are 100 px an hour. 8:00 is 20 minutes before 8:20, so it sits at
        // 600 - 33 = 566, and each earlier hour sits 100 px further left.
        const auto ticks = ESHistoryWidget::timeTicks(600, 380, 6, false, reference, 1.0);
        QCOMPARE(labels(ticks), QStringList({"8:00", "7:00", "6:00", "5:00", "4:00", "3:00"}));
        // The full hours sit 20 minutes left of the edge, one hour apart.
        QCOMPARE(xs(ticks), QList<int>({566, 466, 366, 266, 166, 66}));
        // Hours before midnight wrap.
        QCOMPARE(labels(ESHistoryWidget::timeTicks(600, 380, 3, false, QTime(1, 0), 1.0)),
                 QStringList({"1:00", "0:00", "23:00"}));
        // One hour: the half hour inside the window, before or after the hour.
        QCOMPARE(labels(ESHistoryWidget::timeTicks(600, 380, 1, false, QTime(8, 20), 1.0)),
                 QStringList({"7:30", "8:00"}));
        // At 8:40 the window runs from 7:40, so the half hour inside it is 8:30, after the hour.
        QCOMPARE(labels(ESHistoryWidget::timeTicks(600, 380, 1, false, QTime(8, 40), 1.0)),
                 QStringList({"8:00", "8:30"}));
    }

    void curvesFromTheHistoryInTheShownUnit()
    {
        // Of the two points, only the first adds a depth to the curves; the marked point 5 s later
        // does not.
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        logger.addPoint(HistoryFixture::point(HistoryFixture::start(), 100.0f));
        logger.addPoint(HistoryFixture::point(HistoryFixture::start().addSecs(5), 90.0f, QStringLiteral("Manual")));
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        graph->setHistoryLogger(&logger);
        QCOMPARE(graph->unit(), QStringLiteral("m"));
        QCOMPARE(graph->transducerDepths(), QList<double>({100.0}));
        // Keel depth is transducer depth minus 1.5 and surface depth is plus 2, so the differences
        // are 1.5 and 3.5.
        QCOMPARE(graph->transducerToKeel(), QList<double>({1.5}));
        QCOMPARE(graph->surfaceToKeel(), QList<double>({3.5}));
        QCOMPARE(graph->newestTime(), HistoryFixture::start());
        SetupTree::options()->setScalesDepth(1);
        QCOMPARE(graph->unit(), QStringLiteral("ft"));
        // 100 m at 3.28084 ft per metre.
        QVERIFY(qAbs(graph->transducerDepths().first() - 328.084) < 0.01);
        // New points and rebuilds arrive in feet as well.
        graph->addDataPoint(HistoryFixture::point(HistoryFixture::start().addSecs(10), 10.0f));
        QVERIFY(qAbs(graph->transducerDepths().last() - 32.8084) < 0.01);
        // A full rebuild from the logger must also use feet.
        graph->initializeData();
        QVERIFY(qAbs(graph->transducerDepths().first() - 328.084) < 0.01);
        SetupTree::options()->setScalesDepth(0);
        QVERIFY(qAbs(graph->transducerDepths().first() - 100.0) < 0.01);
    }

    void aFullDayDropsTheOldestPoint()
    {
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        // A full day of points with no marks, ending 24 hours after start().
        HistoryFixture::fill(logger);
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        graph->setHistoryLogger(&logger);
        QCOMPARE(graph->transducerDepths().size(), ESHistoryWidget::MaxPoints);
        // Once the curves hold MaxPoints, a new point drops the oldest, so the old second value
        // becomes the first.
        const double second = graph->transducerDepths().at(1);
        graph->addDataPoint(HistoryFixture::point(HistoryFixture::start().addDays(2), 77.0f));
        QCOMPARE(graph->transducerDepths().size(), ESHistoryWidget::MaxPoints);
        QCOMPARE(graph->transducerDepths().first(), second);
        QCOMPARE(graph->transducerDepths().last(), 77.0);
        QCOMPARE(graph->surfaceToKeel().size(), ESHistoryWidget::MaxPoints);
        // The newest point sits at the right edge; 24 hours fill 600 columns.
        const auto segments = graph->transducerSegments(380);
        QCOMPARE(segments.first().line.p2().x(), ESHistoryWidget::CurveImageWidth);
        // There is one segment between each pair of neighbouring columns, and the first segment is
        // the newest, ending at the right edge.
        QCOMPARE(segments.size(), ESHistoryWidget::CurveImageWidth - 1);
    }

    void historyFilesOfTheJunctionBoxDrawACurve()
    {
        // 45 minutes from 8 m to 150 m as the junction box leaves them: the
        // main file of its last full save, the newer points in the short
        // file, a restart mark first; read as after a fetch.
        QList<BasicHistoryPoint> points{HistoryFixture::point(HistoryFixture::start(), 8.0f, "Reboot")};
        // One marked restart point, then 270 points 10 s apart ramping from 8 m at i = 0 to 150 m
        // at i = 269.
        for (int i = 0; i < 270; ++i)
            points.append(HistoryFixture::point(HistoryFixture::start().addSecs(10 * (i + 1)), 8.0f + 142.0f * i / 269));
        const QString main = QStringLiteral("/opt/History/TKA_History_Ch1");
        QVERIFY(QDir().mkpath(RootPath::resolve(QStringLiteral("/opt/History"))));
        // The first 241 points go to the main file and the remaining 30 to the file with the
        // _short suffix.
        QVERIFY(HistoryFile::save(RootPath::resolve(main), HistoryFileHeader(1, 0), points.mid(0, 241)));
        QVERIFY(HistoryFile::save(RootPath::resolve(main + "_short"), HistoryFileHeader(1, 0), points.mid(241)));
        HistoryLogger logger(1, true, main);
        logger.readFromFile();
        // The logger holds all 271 points, but the curves get 270 depths; the marked restart point
        // adds none.
        QCOMPARE(logger.getHistorySize(), 271);
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        graph->setHistoryLogger(&logger);
        QCOMPARE(graph->transducerDepths().size(), 270);
        while (graph->isZoomInAvailable())
            graph->zoomIn();
        // At one hour 0.6 points a column: 45 minutes fill three quarters.
        const auto segments = graph->transducerSegments(380);
        // 270 points at 0.6 points a column cover about 450 columns.
        QVERIFY2(segments.size() > 440, qPrintable(QString::number(segments.size())));
        // The newest point, 150 m of a 500 m range, at the right edge.
        QCOMPARE(segments.first().line.p2().x(), ESHistoryWidget::CurveImageWidth);
        // 150 m of the 500 m range on a 380 px image gives 380 × 150 / 500 = 114.
        QVERIFY(qAbs(segments.first().line.p2().y() - 114) <= 1);
        QCOMPARE(segments.last().point, 1);
        // The curves' colours are on the graph.
        const QImage image = graph->grab().toImage();
        int curve = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The three curves lie a pixel or two apart and cover each other.
                const QColor c = image.pixelColor(x, y);
                // A pixel within a summed channel difference of 30 from a pen counts once for each
                // pen it matches.
                for (const QColor& pen : {QColor(100, 50, 0), QColor(0, 100, 50), QColor(100, 100, 0)})
                    curve += qAbs(c.red() - pen.red()) + qAbs(c.green() - pen.green()) + qAbs(c.blue() - pen.blue()) < 30;
            }
        }
        QVERIFY2(curve > 300, qPrintable(QString("%1 %2x%3").arg(curve).arg(image.width()).arg(image.height())));
        WidgetTest::grabTo(&shown.window, QStringLiteral("history_graph_45_minutes"));
        // Removes the files written above so later runs start without them.
        QDir(RootPath::resolve("/opt/History")).removeRecursively();
    }

    void invalidDepthsLeaveGaps()
    {
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        const QDateTime t = HistoryFixture::start();
        for (int i = 0; i < 720; ++i) {
            // Points 300 to 399 have invalid transducer depths, and point 500 has an invalid keel
            // depth only.
            const bool invalid = i >= 300 && i < 400;
            BasicHistoryPoint p = HistoryFixture::point(t.addSecs(10 * i), invalid ? kHistoryInvalidValue : 50.0f);
            if (i == 500)
                p.depth.belowKeel = kHistoryInvalidValue;
            logger.addPoint(p);
        }
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        // Feet are switched on before the logger is set, so invalid values are converted as well.
        SetupTree::options()->setScalesDepth(1);
        graph->setHistoryLogger(&logger);
        graph->zoomIn();
        graph->zoomIn();
        graph->zoomIn(); // 3 hours: 1.8 points a column
        const auto segments = graph->transducerSegments(380);
        QVERIFY(!segments.isEmpty());
        for (const auto& segment : segments)
            QVERIFY2(segment.point < 300 || segment.point >= 400, qPrintable(QString::number(segment.point)));
        // With 620 valid points at 1.8 points a column the curve stays under 400 segments.
        QVERIFY(segments.size() < 400);
        // The redraw copes with infinite values in feet.
        graph->updateImage();
        QCOMPARE(graph->image().size(), QSize(508, 380));
        SetupTree::options()->setScalesDepth(0);
    }

    void theRangeFollowsItsSetting()
    {
        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        // The range starts at 500. A number string sets it and also reaches the depth marks, while
        // "-/-" leaves it unchanged.
        QCOMPARE(graph->depthRange(), 500.0);
        graph->changeRange(QStringLiteral("100"));
        QCOMPARE(graph->depthRange(), 100.0);
        QCOMPARE(graph->depthMarks()->depth_range(), 100.0);
        graph->changeRange(QStringLiteral("-/-"));
        QCOMPARE(graph->depthRange(), 100.0);
    }

    void theLegendAndItsTap()
    {
        ShownGraph shown;
        PlotLegendWidget* legend = shown.graph->legend();
        // All three curves are listed, each with its pen colour.
        QCOMPARE(legend->items().keys(),
                 QStringList({"Depth Blw Keel", "Depth Blw Surface", "Depth Blw Transducer"}));
        QCOMPARE(legend->items().value("Depth Blw Transducer"), QColor(100, 50, 0));
        QCOMPARE(legend->geometry(), QRect(10, 10, 200, 100));
        QCOMPARE(legend->getFontSize(), 15);
        QVERIFY(legend->isVisible());
        // Each touch on the graph toggles the legend's visibility.
        WidgetTest::touch(shown.graph);
        QVERIFY(!legend->isVisible());
        WidgetTest::touch(shown.graph);
        QVERIFY(legend->isVisible());
        // Adding a name already present keeps three items, and removing one leaves two.
        legend->addItem(QStringLiteral("Depth Blw Keel"), Qt::red);
        QCOMPARE(legend->items().size(), 3);
        legend->removeItem(QStringLiteral("Depth Blw Keel"));
        QCOMPARE(legend->items().size(), 2);
    }

    void marksOfTheHistoryReachTheOverlay()
    {
        // A day ending now: the overlay ages the marks by the time since the
        // newest point and drops those older than a day.
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        // A full day ending now, with a mark after every 720 points; fill returns how many marks
        // it added.
        const int marks = HistoryFixture::fill(logger, HistoryLogger::kDayPoints, 720,
                                               ApplicationDateTime::currentDateTime_LocPreffered());
        ESHistoryWidget unshown;
        unshown.setHistoryLogger(&logger);
        // An unshown graph creates no marks overlay.
        QVERIFY(!unshown.marksWidget());

        ShownGraph shown;
        ESHistoryWidget* graph = shown.graph;
        // Recording is off while the logger is set, and on again before zooming out.
        ESDataClass::instance()->getESSetup()->getHistorySetup()->setRecording(0);
        graph->setHistoryLogger(&logger);
        QCOMPARE(graph->marksWidget()->markCount(), marks);
        // These two mark settings are written before zooming, and the mark type is set back to 0
        // at the end.
        ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings()->setShowMarksOnHistoryScreen(3);
        ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings()->setMarkTypeToShowOnHistoryScreen(3);
        graph->zoomIn();
        // The marks follow the window shown: newer ones further right.
        const QList<int> x = graph->marksWidget()->xPositions();
        QCOMPARE(x.size(), marks);
        QVERIFY(x.last() > x.first());
        ESDataClass::instance()->getESSetup()->getHistorySetup()->setRecording(1);
        graph->zoomOut();
        QCOMPARE(graph->displayLabel()->size(), QSize(508, 380));
        WidgetTest::grabTo(&shown.window, QStringLiteral("history_graph_day"));
        ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings()->setMarkTypeToShowOnHistoryScreen(0);
    }
};

// Registers the class with the test registry. The moc include is needed for the Q_OBJECT class
// declared in this .cpp file.
ES_TEST_DISPLAY(HistoryGraphTest)
#include "historygraphtest.moc"
