/*
 * Checks the echogram's depth scale (DepthMarks) and time scale (TimeMarks). DepthMarks is laid
 * out from its parent's size by resizeDepthMarks, and setDepth_range then builds the tick lines
 * and labels that the tests read back. The tests also read the depth-to-pixel mapping and pixels
 * of a scale painted into a QImage for printing. TimeMarks takes the time from
 * ApplicationDateTime, which TimeMarksTest::init pins to 23:30 UTC through setSystemClock so tick
 * positions are exact. Tests then move g_now and call updateMarksPositions; cleanup restores the
 * system clock.
 */
#include "echogram/depthmarks.h"
#include "echogram/timemarks.h"
#include "settings/applicationdatetime.h"
#include "testregistry.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {
// The instant the pinned clock reports; tests shift it to move time forward or back.
QDateTime g_now;
// The clock function handed to ApplicationDateTime::setSystemClock.
QDateTime pinnedNow()
{
    return g_now;
}

QStringList labelTexts(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (QLabel* label : labels)
        texts.append(label->text());
    return texts;
}
} // namespace

// Depth scale: tick and label tables, placement and the printed scale.
class DepthMarksTest : public QObject
{
    Q_OBJECT
private slots:
    // Each range gives a fixed number of scale points from 0 up to the range, both ends included.
    // Only the inner major ticks get labels, each with a trailing space. Range 30: 13 points, one
    // every 2.5, labelled every 5. Range 130: steps of 12.5 up to 125 plus a last point at 130, so
    // 12 points. Range 15: 16 points, one every 1. Range 400: 17 points, one every 25. Range
    // 19500: 11 points, steps of 2000 up to 18000 plus 19500.
    void ticksAndLabels_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("30") << 30 << 13 << QStringList({"5 ", "10 ", "15 ", "20 ", "25 "});
        QTest::newRow("2 with a decimal") << 2 << 21 << QStringList({"0.5 ", "1.0 ", "1.5 "});
        QTest::newRow("130 ends off the step") << 130 << 12 << QStringList({"25 ", "50 ", "75 ", "100 ", "125 "});
        QTest::newRow("15 every third") << 15 << 16 << QStringList({"3 ", "6 ", "9 ", "12 "});
        QTest::newRow("400 every fourth") << 400 << 17 << QStringList({"100 ", "200 ", "300 "});
        QTest::newRow("19500") << 19500 << 11 << QStringList({"4000 ", "8000 ", "12000 ", "16000 "});
    }
    void ticksAndLabels()
    {
        QFETCH(int, range);
        QFETCH(int, points);
        QFETCH(QStringList, labels);
        QWidget parent;
        parent.resize(600, 500);
        DepthMarks marks(&parent);
        marks.resizeDepthMarks();
        marks.setDepth_range(range);
        QCOMPARE(marks.rightLines().size(), points);
        QCOMPARE(labelTexts(marks.rightLabels()), labels);
        // The last scale point is the range itself, and its tick sits on the parent's bottom edge
        // (y 500).
        QCOMPARE(marks.getDepthOfScalePoint(points - 1), double(range));
        QCOMPARE(marks.rightLines().last().y1(), 500);
    }

    void placementOfRange30()
    {
        QWidget parent;
        parent.resize(600, 500);
        DepthMarks marks(&parent);
        marks.resizeDepthMarks();
        marks.setDepth_range(30);
        // Mapping 30 onto 500 pixels: 15/30 x 500 = 250.
        QCOMPARE(marks.getPixelHeightOfDepth(15), 250);
        // Major ticks (labelled ones) are twice as long as minor ones.
        QCOMPARE(marks.rightLines().at(6), QLine(588, 250, 600, 250));
        // Tick 5 is at 12.5, and 12.5/30 x 500 = 208.3, which truncates to 208. It is minor, so it
        // is 6 pixels long, against 12 for tick 6. Left ticks mirror the right ones, starting from
        // x 0.
        QCOMPARE(marks.rightLines().at(5), QLine(594, 208, 600, 208));
        QCOMPARE(marks.leftLines().at(6), QLine(12, 250, 0, 250));
        QLabel* fifteen = marks.rightLabels().at(2);
        // The label's right edge meets the start of its major tick, and the label is centred
        // vertically on the tick.
        QCOMPARE(fifteen->geometry().right() + 1, 588);
        QCOMPARE(fifteen->y(), 250 - fifteen->height() / 2);
        QCOMPARE(fifteen->accessibleDescription(), QStringLiteral("ExcludeFromCL"));
        QCOMPARE(fifteen->property("ThemeColor").toString(), QStringLiteral("Bright_Green"));
    }

    // Range 35 is in none of the tables, so setDepth_range logs the debug line and builds no ticks
    // or labels. This holds even without resizeDepthMarks having been called.
    void unknownRangeHasNoTicks()
    {
        QWidget parent;
        parent.resize(600, 500);
        DepthMarks marks(&parent);
        QTest::ignoreMessage(QtDebugMsg, "Bug in depthmarks, wrong depth range!");
        marks.setDepth_range(35);
        QVERIFY(marks.rightLines().isEmpty());
        QVERIFY(marks.rightLabels().isEmpty());
    }

    void smallAreaScalesTheFont()
    {
        QWidget parent;
        parent.resize(314, 250);
        DepthMarks marks(&parent);
        marks.resizeDepthMarks();
        // For a 314x250 parent, the label font size comes out at 21.
        QCOMPARE(marks.labelFontSize(), 21);
    }

    void printedScale()
    {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DepthMarks marks(nullptr);
        // With no parent widget, setParentRect supplies the area the scale is laid out in.
        marks.setParentRect(QRect(0, 0, 800, 600));
        marks.drawLinesAndLabelsForPrinting(&painter, 30, 10, 600, 500, 17, QStringLiteral("m"));
        painter.end();
        // The 15 m tick, pulled from the 600-pixel area onto the 500-pixel
        // echogram (300 + int(300 x (500/600 - 1)) = 251).
        QCOMPARE(image.pixelColor(615, 251), QColor(Qt::black));
        // 25 pixels below the tick there is no mark.
        QCOMPARE(image.pixelColor(615, 276), QColor(Qt::white));
        // The dashed guide line across the echogram: 5 on, 10 off.
        QCOMPARE(image.pixelColor(12, 251), QColor(Qt::black));
        QCOMPARE(image.pixelColor(20, 251), QColor(Qt::white));
        // The axis along the echogram's right edge.
        QVERIFY(image.pixelColor(609, 100) == Qt::black || image.pixelColor(610, 100) == Qt::black);
        QCOMPARE(image.pixelColor(630, 100), QColor(Qt::white));
    }
};

// Time scale: tick lengths, hour labels and regeneration on the application clock.
class TimeMarksTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // With 23:30 as "now", the 10-minute span holds no whole hour, and the 24-hour span
        // crosses midnight.
        g_now = QDateTime(QDate(2024, 5, 1), QTime(23, 30, 0), Qt::UTC);
        ApplicationDateTime::setSystemClock(&pinnedNow);
    }
    void cleanup() { ApplicationDateTime::setSystemClock(nullptr); }

    void tickLengthsFollowTheSize()
    {
        QWidget parent;
        TimeMarks marks(&parent, 628, 500);
        marks.resizeTimeMarks(628, 500);
        // Doubling both sides raises the lengths from 5, 10, 16 to 7, 14, 22 and the font from 30
        // to 42. Each grows by about 1.4, not 2.
        QCOMPARE(marks.tickLengths(), QList<int>({5, 10, 16}));
        QCOMPARE(marks.font(), 30);
        marks.resizeTimeMarks(1256, 1000);
        QCOMPARE(marks.tickLengths(), QList<int>({7, 14, 22}));
        QCOMPARE(marks.font(), 42);
    }

    void hourLabels_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QStringList>("labels");
        // The visible span ends at 23:30. For 10 min the span starts at 23:20, so it has no whole
        // hour. For 60 min it starts at 22:30, so it shows only 23:00. The 12 hr and 24 hr rows
        // label only every fourth and every eighth hour.
        QTest::newRow("10 min") << 10.0 << QStringList();
        QTest::newRow("1 hr") << 60.0 << QStringList({"23:00"});
        QTest::newRow("12 hr, every fourth hour") << 720.0 << QStringList({"12:00", "16:00", "20:00"});
        QTest::newRow("24 hr, every eighth hour") << 1440.0 << QStringList({"0:00", "8:00", "16:00"});
    }
    void hourLabels()
    {
        QFETCH(double, minutes);
        QFETCH(QStringList, labels);
        QWidget parent;
        parent.resize(600, 500);
        TimeMarks marks(&parent, 600, 500);
        marks.setCanvas_time(minutes);
        marks.resizeTimeMarks(600, 500);
        QCOMPARE(labelTexts(marks.labels()), labels);
        // Every tick must lie within the 600-pixel width.
        for (const QLineF& tick : marks.tickLines())
            QVERIFY(tick.x1() >= 0 && tick.x1() <= 600);
    }

    void minuteTicksOnTenMinutes()
    {
        QWidget parent;
        TimeMarks marks(&parent, 600, 500);
        marks.resizeTimeMarks(600, 500);
        // 23:20 .. 23:29: the whole minutes before the right edge, one a minute.
        const QList<QLineF> ticks = marks.tickLines();
        // With no canvas time set, the span covers 10 minutes on 600 pixels: 60 pixels a minute, 1
        // pixel a second. So 23:29 sits at 600 - 60 = 540.
        QCOMPARE(ticks.size(), 10);
        QCOMPARE(ticks.first().x1(), 0.0);
        QCOMPARE(ticks.last().x1(), 540.0);
        // The 23:25 tick is a five-minute mark and uses the middle length. Its neighbours use the
        // shortest.
        QCOMPARE(ticks.at(5).length(), double(marks.tickLengths().at(1))); // 23:25
        QCOMPARE(ticks.at(4).length(), double(marks.tickLengths().at(0)));
        // Five minutes before now is 300 seconds, so 300 pixels left of the right edge: x 300.
        QCOMPARE(marks.getPixelPositionOfDateTime(g_now.addSecs(-300)), 300);
    }

    void clockGoingBackRegenerates()
    {
        QWidget parent;
        TimeMarks marks(&parent, 600, 500);
        marks.resizeTimeMarks(600, 500);
        // Moving the clock back an hour must make updateMarksPositions rebase timeBase on the new
        // current time. The last tick then sits again one minute left of the edge.
        g_now = g_now.addSecs(-3600);
        marks.updateMarksPositions();
        QCOMPARE(marks.timeBase(), ApplicationDateTime::currentDateTime_LocPreffered());
        QCOMPARE(marks.tickLines().last().x1(), 540.0);
    }

    void ticksMoveWithTheClock()
    {
        QWidget parent;
        TimeMarks marks(&parent, 600, 500);
        marks.resizeTimeMarks(600, 500);
        const double before = marks.tickLines().first().x1();
        g_now = g_now.addMSecs(1000);
        marks.updateMarksPositions();
        // One second forward moves each tick one pixel left, at 1 pixel a second.
        QCOMPARE(marks.tickLines().first().x1(), before - 1);
    }

    void testDeltaAdvancesAMinutePerUpdate()
    {
        QWidget parent;
        TimeMarks marks(&parent, 600, 500);
        marks.resizeTimeMarks(600, 500);
        // With a test delta of 60, each update moves timeBase on by 60 s even though the pinned
        // clock stands still.
        marks.setTest_delta(60);
        const QDateTime start = marks.timeBase();
        marks.updateMarksPositions();
        QCOMPARE(start.secsTo(marks.timeBase()), 60);
        marks.updateMarksPositions();
        QCOMPARE(start.secsTo(marks.timeBase()), 120);
    }
};

ES_TEST(DepthMarksTest)
ES_TEST(TimeMarksTest)
#include "scalestest.moc"
