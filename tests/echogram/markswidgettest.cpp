/*
 * Exercises the event-marks widget through its static helpers and through live instances. The
 * static checks pass mark texts to classify and abbreviation and compare the resulting kind,
 * subtype and short label. The live checks build a widget, switch receiving on, and drive it only
 * through the shared data singleton's mark and new-column signals, as sendMark and sendColumns do.
 * Those signals reach every listening widget, so each test builds its own widget and calls
 * startStopReceivingMarks(true) before sending anything. Results are read back from label,
 * time-text and position lists, or from pixels of a rendered image.
 */
#include "echogram/markswidget.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "settings/esdataclass.h"
#include "settings/markclass.h"
#include "testregistry.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
// Every mark carries this one time, so the expected time texts below are fixed.
const QDateTime kTime(QDate(2024, 5, 1), QTime(10, 20, 30));

void sendMark(int channel, const QString& text)
{
    // The last argument is the depth text attached to the mark; none of these tests check it.
    emit ESDataClass::instance()->getMarkObject()->markReceived(channel, text, kTime, QStringLiteral("12.3"));
}

void sendColumns(int count)
{
    // Each emission stands for one new echogram column on channel 0, and widgets age their marks
    // by counting these.
    for (int i = 0; i < count; ++i)
        emit ESDataClass::instance()->getChannels_data()->sigES_NewData(0, 10);
}
} // namespace

// Event marks: sorting into kinds, short labels, ageing along the time axis.
class MarksWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    // Kinds seen here are 0 for alerts, 1 for basic marks and 2 for the rest, and subtypes split
    // them further. Alert words match only in their capitalised form, "Range" matches in any case,
    // and "_auto" leads to kind 2 only when "Range" is absent.
    void classification_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("subtype");
        QTest::newRow("alarm") << "AlarmShallow" << 0 << 0;
        QTest::newRow("alert") << "AlertDeep" << 0 << 0;
        QTest::newRow("alr") << "Alr" << 0 << 0;
        QTest::newRow("warning") << "Warn Power" << 0 << 1;
        QTest::newRow("reboot") << "Reboot" << 0 << 2;
        QTest::newRow("manual") << "Manual mark" << 0 << 3;
        QTest::newRow("range and auto is basic") << "Range=3_auto" << 1 << 4;
        QTest::newRow("range in any case") << "RANGE=3" << 1 << 4;
        QTest::newRow("auto alone is other") << "Gain=4_auto" << 2 << 5;
        QTest::newRow("anything else") << "TvgPercentage=20" << 1 << 4;
        QTest::newRow("lower-case alarm is no alert") << "alarm" << 1 << 4;
        // An alert's mark says "Alarm" in its prefix whatever its priority.
        QTest::newRow("alarm alert") << "AlarmMark//AlarmShallow_Water" << 0 << 0;
        // The priority word after the prefix still sets the subtype: Warning and Caution give 1,
        // while Alarm gives 0.
        QTest::newRow("warning alert") << "AlarmMark//WarningShallow_Water" << 0 << 1;
        QTest::newRow("caution alert") << "AlarmMark//CautionDeep_Water" << 0 << 1;
        QTest::newRow("warning acknowledged") << "AlarmMark//WarningAcked" << 0 << 1;
    }
    void classification()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, subtype);
        // Starting both outputs at -1 shows that classify writes both of them for every row.
        int k = -1;
        int s = -1;
        MarksWidget::classify(text, k, s);
        QCOMPARE(k, kind);
        QCOMPARE(s, subtype);
    }

    // A live reboot mark keeps its whole text, and one read from a file is cut to its first word.
    // An acknowledged alarm gets "UA", and a setting without its own letter falls back to "S".
    void abbreviations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QString>("label");
        QTest::newRow("range") << "Range=2" << false << "R";
        QTest::newRow("acknowledged alarm") << "AlarmMark//PAcked" << false << "UA";
        QTest::newRow("warning") << "Warn" << false << "W";
        QTest::newRow("alarm") << "AlarmShallow" << false << "A";
        QTest::newRow("tvg") << "TVG=3" << false << "T";
        QTest::newRow("gain") << "Gain=3_auto" << false << "G";
        QTest::newRow("power") << "Power=3" << false << "P";
        QTest::newRow("manual") << "Manual" << false << "M";
        QTest::newRow("live reboot stays whole") << "Reboot now" << false << "Reboot now";
        QTest::newRow("file reboot") << "Reboot now" << true << "Reboot";
        QTest::newRow("other setting") << "Draft=2" << false << "S";
    }
    void abbreviations()
    {
        QFETCH(QString, text);
        QFETCH(bool, fromFile);
        QFETCH(QString, label);
        QCOMPARE(MarksWidget::abbreviation(text, fromFile), label);
    }

    void secondAlertShortensTheFirst()
    {
        // Channel 0 with a 600 by 500 drawing area, as in most of the tests below.
        MarksWidget marks(0, 600, QSize(600, 500), 60);
        marks.startStopReceivingMarks(true);
        sendMark(0, QStringLiteral("Warn Shallow"));
        sendMark(0, QStringLiteral("AlarmShallow"));
        // The newer alert shortens the older one. The warning drops to "W" and its time to hours
        // and minutes, while the newest keeps its full text and its seconds.
        const QStringList labels = marks.labels(MarksWidget::All);
        QCOMPARE(labels, QStringList({"W", "AlarmShallow"}));
        QCOMPARE(marks.timeTexts(MarksWidget::All), QStringList({"10:20", "10:20:30"}));
        QCOMPARE(marks.labels(MarksWidget::AlertGroup), labels);
        // Group filters keep one entry per mark, with an empty string where a mark is outside the
        // group, so indices line up across the lists.
        QCOMPARE(marks.labels(MarksWidget::BasicGroup), QStringList({QString(), QString()}));
        QCOMPARE(marks.labelPositions(MarksWidget::All), QList<int>({3, 36}));
        // -10 stands for a label that is not placed in that group; the two alert labels are placed
        // at 3 and 36.
        QCOMPARE(marks.labelPositions(MarksWidget::BasicGroup), QList<int>({-10, -10}));
    }

    void fourthOtherMarkShortensTheOldestOther()
    {
        MarksWidget marks(0, 600, QSize(600, 500), 60);
        marks.startStopReceivingMarks(true);
        // When a fourth such mark arrives, the oldest is cut to its letter and the three newest
        // stay whole.
        for (const char* text : {"Gain=3", "Power=2", "TVG=1", "Draft=2"})
            sendMark(0, QString::fromLatin1(text));
        QCOMPARE(marks.labels(MarksWidget::All), QStringList({"G", "Power=2", "TVG=1", "Draft=2"}));
    }

    void printingKeepsWholeTextsAndDropsOldestNonReboot()
    {
        MarksWidget marks(0, 600, QSize(600, 500), 60);
        // This is set before any mark arrives, so every mark below is recorded in printing mode.
        marks.setForPrinting(true);
        marks.startStopReceivingMarks(true);
        sendMark(0, QStringLiteral("Reboot"));
        // That is 61 marks against a list of 60. The oldest mark that is not a reboot, "Gain=1",
        // is dropped, so "Gain=2" comes right after the kept reboot.
        for (int i = 1; i <= 60; ++i)
            sendMark(0, QStringLiteral("Gain=%1").arg(i));
        QCOMPARE(marks.markCount(), 60);
        const QStringList labels = marks.labels(MarksWidget::All);
        QCOMPARE(labels.first(), QStringLiteral("Reboot"));
        QCOMPARE(labels.at(1), QStringLiteral("Gain=2"));
        QCOMPARE(labels.last(), QStringLiteral("Gain=60"));
    }

    void channelFiltering()
    {
        MarksWidget channelOne(0, 600, QSize(600, 500), 60);
        // Channel -1 takes marks from any channel, while the channel-0 widget ignores a mark sent
        // on channel 1.
        MarksWidget history(-1, 600, QSize(600, 500), 60);
        channelOne.startStopReceivingMarks(true);
        history.startStopReceivingMarks(true);
        sendMark(1, QStringLiteral("AlarmShallow"));
        QCOMPARE(channelOne.markCount(), 0);
        QCOMPARE(history.markCount(), 1);
    }

    void marksMoveOnePixelPerColumn()
    {
        MarksWidget marks(0, 600, QSize(600, 500), 60);
        marks.startStopReceivingMarks(true);
        sendColumns(5); // counted before the mark: must not age it
        sendMark(0, QStringLiteral("AlarmShallow"));
        // Ten columns after the mark move it from the right edge at 600 to 590, one pixel per
        // column at this scale.
        sendColumns(10);
        QImage image(600, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        marks.renderUsingPainter(painter);
        QCOMPARE(marks.xPositions(), QList<int>({590}));
        // The new scale moves the same mark without another render; the test expects 580.
        marks.setTimeScaleInSeconds(300);
        QCOMPARE(marks.xPositions(), QList<int>({580}));
    }

    void visibilityModesDrawLinesOrLabels()
    {
        // A 100 by 100 area at a 100-second scale; after 50 columns the alert's line is expected
        // at x = 49.
        MarksWidget marks(0, 600, QSize(100, 100), 60);
        marks.setTimeScaleInSeconds(100);
        marks.startStopReceivingMarks(true);
        sendMark(0, QStringLiteral("AlarmShallow"));
        sendColumns(50);
        // The spy is created after the setup, so only the three visibility changes below are
        // counted.
        QSignalSpy updated(&marks, &MarksWidget::widgetUpdated);

        // Mode 1 draws only lines, mode 2 only labels and mode 0 nothing; each call paints onto a
        // fresh black image.
        auto render = [&marks](int visibility) {
            marks.changeMarkVisibility(visibility);
            QImage image(100, 100, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            marks.renderUsingPainter(painter);
            return image;
        };
        const QImage lines = render(1);
        // The line is red near the bottom, and the upper area stays black because no label box is
        // drawn in this mode.
        QCOMPARE(lines.pixelColor(49, 90), QColor(Qt::red));
        QCOMPARE(lines.pixelColor(30, 10), QColor(Qt::black));
        const QImage labels = render(2);
        QCOMPARE(labels.pixelColor(49, 90), QColor(Qt::black));
        QVERIFY(labels.pixelColor(40, 10) != QColor(Qt::black)); // label box left of the line
        const QImage none = render(0);
        QCOMPARE(none.pixelColor(49, 90), QColor(Qt::black));
        // There is one widgetUpdated for each changeMarkVisibility call.
        QCOMPARE(updated.count(), 3);
    }

    void shownTypeSelectsTheGroup()
    {
        MarksWidget marks(0, 600, QSize(600, 500), 60);
        marks.startStopReceivingMarks(true);
        sendMark(0, QStringLiteral("AlarmShallow"));
        sendMark(0, QStringLiteral("Gain=2_auto"));
        // Type 2 shows only the automatic mark and leaves an empty slot for the alarm; type 3
        // shows every mark.
        marks.changeShownMarkType(2);
        QCOMPARE(marks.getMarkList_BasedOnType(), QStringList({QString(), "Gain=2_auto"}));
        marks.changeShownMarkType(3);
        QCOMPARE(marks.getMarkList_BasedOnType(), QStringList({"AlarmShallow", "Gain=2_auto"}));
    }
};

ES_TEST(MarksWidgetTest)
#include "markswidgettest.moc"
