/*
 * Tests the printable echogram widget and the container that routes its finished files. The widget
 * gathers columns from the active channel's "10 min" buffer into pages and writes them, together
 * with the channel's marks, as a pair of PDF files. Columns enter through feedColumns, which
 * appends to the buffer and emits the new-data signal the widget listens to; range, offset, alarm
 * and channel changes come through the shared settings singleton. That singleton and the number
 * files outlive each test, so init resets ranges, offset, active channel, depths and numbering
 * before every test function. Files are written on a printing thread, so the tests wait on the
 * ready signals for up to kPageWaitMs.
 */
#include "echogram/echosounderdatabuffer.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "echogram/printableechogramwidget.h"
#include "echogram/printableechogramwidgetcontainer.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/markclass.h"
#include "system/rootpath.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {
// Pages are drawn and written on the printing thread: on a loaded test
// machine (a debug build under the sanitizers) one takes several seconds.
const int kPageWaitMs = 30000;

// Returns channel 1's transducer settings, while transducer2 gives channel 2's; both look them up
// through the settings singleton on every call.
EsTransducerSetup* transducer1()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1();
}

EsTransducerSetup* transducer2()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup2();
}

ESRuntime* runtime()
{
    return ESDataClass::instance()->getESRuntime();
}

// Path of a channel's stored file number, with channels counted from 1; callers resolve it against
// the board root.
QString numberFile(int channel_number = 1)
{
    return QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch") + QString::number(channel_number);
}

// One column of the channel's "10 min" buffer, announced as new data.
void feedColumns(int count, int range = 10, double depth = 5.0, int channel = 0)
{
    MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data();
    EchosounderDataBuffer* buffer = buffers->getBuffer(channel, QStringLiteral("10 min"));
    // Every sample byte gets the same value, since only the column count and the point text matter
    // to these tests.
    const QByteArray samples(buffer->buffer_height(), '\x60');
    // A data point line into which the depth and range arguments are substituted, with every other
    // field left at zero.
    const QString point =
        QStringLiteral("05-03-2023,14-07-09-100,%1,0,0,%2,0,0,0,0,0,0,0,0,0,0,0").arg(depth).arg(range);
    for (int i = 0; i < count; ++i) {
        buffer->addColumnData(reinterpret_cast<const unsigned char*>(samples.constData()), point);
        // The widget counts columns from this signal and not from the buffer, so each column is
        // announced on its own.
        emit buffers->sigES_NewData(channel, 10);
    }
}

// Text of a PDF from pdftotext written to standard output. It waits up to 20 s and returns an
// empty string when the tool is missing or prints nothing.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

// The printable echogram: its file pairs, page model and range and alarm tracking.
class PrintableEchogramTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function. It removes both number files so each channel's numbering
    // starts over, and it resets the range indexes, offset, active channel and depth validity that
    // earlier tests change on the singleton.
    void init()
    {
        QFile::remove(RootPath::resolve(numberFile(1)));
        QFile::remove(RootPath::resolve(numberFile(2)));
        transducer1()->setRange_WithoutMarkSignal(1); // 10 m
        transducer1()->setOffset(0.0);
        transducer2()->setRange_WithoutMarkSignal(2); // 20 m
        ESDataClass::instance()->getESSetup()->getTestScreenSetup()->setSensorChannelNumber(0);
        // Both depths start out invalid, so no test begins with a bottom to follow.
        runtime()->setPropertyValid(QStringLiteral("DepthTransducerCh1"), false);
        runtime()->setDepthTransducerCh1(-100.0);
        runtime()->setPropertyValid(QStringLiteral("DepthTransducerCh2"), false);
        runtime()->setDepthTransducerCh2(-100.0);
    }

    void firstPairOfAFreshInstallation()
    {
        const QString folder = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/"));
        // A stray PDF and a subfolder sit in the channel folder; starting a fresh channel removes
        // the file but leaves the folder.
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/old.pdf"), "x"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("keep")));
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        QVERIFY(!QFile::exists(folder + QStringLiteral("old.pdf")));
        QVERIFY(QDir(folder + QStringLiteral("keep")).exists());
        QCOMPARE(widget.fileOrdinal(), 1);
        // The number file holds the ordinal as four bytes.
        QCOMPARE(EsTest::readBoardFile(numberFile()), QByteArray("\x00\x00\x00\x01", 4));

        QSignalSpy echogram(&widget, &PrintableEchogramWidget::echogramFileReady);
        QSignalSpy marks(&widget, &PrintableEchogramWidget::marksFileReady);
        // This closes the current pair at once, and its echogram and marks files are each reported
        // once even though no columns were fed.
        widget.openNewFileForPrinting();
        QTRY_COMPARE_WITH_TIMEOUT(echogram.count(), 1, kPageWaitMs);
        QCOMPARE(marks.count(), 1);
        const QString path = echogram.first().first().toString();
        // The UTC part is either "NA" or a date and time, and the ordinal is padded to six digits.
        QVERIFY2(QRegularExpression(QStringLiteral("/TKA100_Echogram_ch1_n000001_utc(NA|\\d{4}_\\w{3}_\\d\\d-\\d\\d_\\d\\d_\\d\\d)"
                                                   "\\.pdf$"))
                     .match(path)
                     .hasMatch(),
                 qPrintable(path));
        QVERIFY(path.startsWith(folder));
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(marks.first().first().toString().contains(QStringLiteral("/Tmp_Pdf_Marks_Files/Ch1/TKA100_Marks_ch1_n000001")));
        QCOMPARE(widget.fileOrdinal(), 2);
    }

    void numberingContinuesAfterARestart()
    {
        // A number file left by an earlier run is read when the source is set, so numbering
        // continues from it.
        QVERIFY(EsTest::writeBoardFile(numberFile(), QByteArray("\x00\x00\x00\x29", 4)));
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        QCOMPARE(widget.fileOrdinal(), 42);
    }

    void fewColumnsCarryOver()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        feedColumns(3);
        QCOMPARE(widget.pendingColumns(), 3);
        // With too few columns to fill the page, the three are grabbed for drawing but also stay
        // pending for the next print.
        widget.printWidget(nullptr);
        QCOMPARE(widget.grabbedColumns(), 3);
        QCOMPARE(widget.pendingColumns(), 3);
    }

    void fullPageSpacePrintsAPicture()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        // Free width of the current page strip inside the 600-pixel picture.
        const int space = widget.availableSpace();
        QVERIFY(space > 4 && space <= 600);
        feedColumns(space - 1);
        QCOMPARE(widget.pendingColumns(), space - 1);
        feedColumns(1);
        QCOMPARE(widget.pendingColumns(), 0);
        QCOMPARE(widget.grabbedColumns(), space);
        // The picture sits at the right of the 600 by 500 strip, so a space of 100 spans x 500 to
        // 599.
        QCOMPARE(widget.echogramPicture().boundingRect(), QRect(QPoint(600 - space, 0), QPoint(599, 499)));
    }

    void pairEndsWithTheFirstClosedPage()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        QSignalSpy echogram(&widget, &PrintableEchogramWidget::echogramFileReady);
        int fed = 0;
        // Feeds one column at a time until the pair rolls over, and gives up after 3600.
        while (widget.fileOrdinal() == 1 && fed < 3600) {
            feedColumns(1);
            ++fed;
        }
        QCOMPARE(widget.fileOrdinal(), 2);
        QVERIFY(fed <= 3600);
        QCOMPARE(widget.columnsInFile(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(echogram.count(), 1, kPageWaitMs);
        // The PDF text check needs the external reader; without it the rest of the test is
        // skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("no PDF reader");
        const QString text = pdfText(echogram.first().first().toString());
        QVERIFY(text.contains(QStringLiteral("TKA100 Korvane EchoSounder")));
        QVERIFY(text.contains(QStringLiteral("10kHz")) || text.contains(QStringLiteral("kHz")));
    }

    // Soak runs shorten the pair with a test aid; a value out of its range
    // leaves the pair as it is.
    void testAidShortensThePair_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("ordinal");
        // With a value of 10, ten columns start pair 2. Zero, negative, non-numeric and 3601 are
        // ignored, so the same ten columns leave the ordinal at 1.
        QTest::newRow("10 columns") << QByteArray("10") << 2;
        QTest::newRow("zero") << QByteArray("0") << 1;
        QTest::newRow("negative") << QByteArray("-5") << 1;
        QTest::newRow("not a number") << QByteArray("ten") << 1;
        QTest::newRow("over the pair") << QByteArray("3601") << 1;
    }

    void testAidShortensThePair()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, ordinal);
        qputenv("ES_TEST_PDF_COLUMNS_PER_FILE", value);
        // The guard unsets the variable even when a check fails, so it cannot leak into later
        // tests.
        const auto unset = qScopeGuard([] { qunsetenv("ES_TEST_PDF_COLUMNS_PER_FILE"); });
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        feedColumns(10);
        QCOMPARE(widget.fileOrdinal(), ordinal);
    }

    void rangeChangesApplyWithoutAValidDepth()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        feedColumns(10);
        // No bottom, but the columns keep coming in the new range: a spread
        // over six prints the columns collected so far and the page widens.
        transducer1()->setRange_WithoutMarkSignal(4); // 100 m
        QCOMPARE(widget.pendingColumns(), 0);
        QCOMPARE(widget.grabbedColumns(), 10);
        QCOMPARE(widget.pageRangeInMeters(), 100.0f);
        // A depth turning valid leaves the range in force as it is.
        runtime()->setPropertyValid(QStringLiteral("DepthTransducerCh1"), true);
        runtime()->setDepthTransducerCh1(5.0);
        QCOMPARE(widget.pageRangeInMeters(), 100.0f);
    }

    // The columns come from the active channel: the page's range, depth,
    // settings and file names follow it, never channel 1's.
    void pageFollowsTheActiveChannel()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        QSignalSpy echogram(&widget, &PrintableEchogramWidget::echogramFileReady);
        feedColumns(10);
        // Switching the active sensor channel moves the widget to index 1 at once, and its
        // folders, numbering and range now come from channel 2's settings.
        ESDataClass::instance()->getESSetup()->getTestScreenSetup()->setSensorChannelNumber(1);
        QCOMPARE(widget.channel_number(), 1);
        QVERIFY(widget.echogramFolder().endsWith(QStringLiteral("/Tmp_Pdf_Echogram_Files/Ch2/")));
        QVERIFY(widget.marksFolder().endsWith(QStringLiteral("/Tmp_Pdf_Marks_Files/Ch2/")));
        // The ordinal is 1 because init removed channel 2's number file.
        QCOMPARE(widget.fileOrdinal(), 1);
        QCOMPARE(widget.pageRangeInMeters(), 20.0f);
        QCOMPARE(widget.pendingColumns(), 0); // channel 1's columns went to its own file

        feedColumns(10, 20, 5.0, 1);
        QCOMPARE(widget.settingsSnapshot().channelNumber, QStringLiteral("2"));
        // The snapshot's gain is the transducer's combined gain plus one.
        QCOMPARE(widget.settingsSnapshot().gain, QString::number(transducer2()->getCombinedGain() + 1));
        // Channel 1 has no valid depth: channel 2's range change still
        // reaches the page, which is never narrower than its columns.
        transducer2()->setRange_WithoutMarkSignal(6); // 200 m
        QCOMPARE(widget.grabbedColumns(), 10);
        QCOMPARE(widget.pageRangeInMeters(), 200.0f);
        transducer1()->setRange_WithoutMarkSignal(0); // the other channel: no effect
        QCOMPARE(widget.pageRangeInMeters(), 200.0f);

        // Together with channel 1's pair, which closed when the channel switched, this gives two
        // echogram files, one in each channel's folder.
        widget.openNewFileForPrinting();
        QTRY_COMPARE_WITH_TIMEOUT(echogram.count(), 2, kPageWaitMs);
        QStringList paths;
        for (const QList<QVariant>& arguments : echogram)
            paths << arguments.first().toString();
        QVERIFY2(paths.filter(QStringLiteral("/Tmp_Pdf_Echogram_Files/Ch1/TKA100_Echogram_ch1_n000001_")).size() == 1,
                 qPrintable(paths.join(QLatin1Char(' '))));
        QVERIFY2(paths.filter(QStringLiteral("/Tmp_Pdf_Echogram_Files/Ch2/TKA100_Echogram_ch2_n000001_")).size() == 1,
                 qPrintable(paths.join(QLatin1Char(' '))));

        // Back on channel 1, its numbering goes on from its own number file.
        ESDataClass::instance()->getESSetup()->getTestScreenSetup()->setSensorChannelNumber(0);
        // Channel 1 resumes from its own number file, which moved on to 2 when its first pair
        // closed.
        QCOMPARE(widget.fileOrdinal(), 2);
        QVERIFY(widget.echogramFolder().endsWith(QStringLiteral("/Ch1/")));
        QCOMPARE(widget.pageRangeInMeters(), 5.0f);
    }

    void alarmLineSitsAtTheExactOffset()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        // The alarm level is the shallow-alarm setting plus the transducer offset: 10.0 + 1.5
        // gives 11.5.
        transducer1()->setOffset(1.5);
        ESDataClass::instance()->getESSetup()->getAlertSetup()->setAlarmShallow(10.0);
        QCOMPARE(widget.alarmLevels().last(), 11.5f);
        feedColumns(5);
        ESDataClass::instance()->getESSetup()->getAlertSetup()->setAlarmShallow(0.0);
        QCOMPARE(widget.alarmLevels().last(), 1.5f);
        // Each level change is recorded with the column count at that moment, here 5.
        QCOMPARE(widget.alarmColumns().last(), 5);
    }

    void marksReachTheMarksFile()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("no PDF reader");
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        QSignalSpy marks(&widget, &PrintableEchogramWidget::marksFileReady);
        emit ESDataClass::instance()->getMarkObject()->markReceived(0, QStringLiteral("AlarmShallow"),
                                                                    QDateTime::currentDateTime(), QStringLiteral("12.3"));
        emit ESDataClass::instance()->getMarkObject()->markReceived(0, QStringLiteral("Manual"), QDateTime::currentDateTime(),
                                                                    QStringLiteral("no depth"));
        widget.openNewFileForPrinting();
        QTRY_COMPARE_WITH_TIMEOUT(marks.count(), 1, kPageWaitMs);
        // The numeric depth appears as "12.3 m", the other depth text appears unchanged, and the
        // times carry "(UTC)".
        const QString text = pdfText(marks.first().first().toString());
        QVERIFY(text.contains(QStringLiteral("AlarmShallow")));
        QVERIFY(text.contains(QStringLiteral("12.3 m")));
        QVERIFY(text.contains(QStringLiteral("no depth")));
        QVERIFY(text.contains(QStringLiteral("(UTC)")));
    }

    void snapshotsOfSettingsAndNavigation()
    {
        PrintableEchogramWidget widget(0);
        widget.setEchogramSource(0);
        runtime()->setPropertyValid(QStringLiteral("Heading"), true);
        runtime()->setHeading(123.45);
        runtime()->setPropertyValid(QStringLiteral("LatitudeDegreesSigned"), false);
        // The snapshots are refreshed directly here instead of waiting for change signals.
        widget.updateRuntimeData();
        widget.updateSettingsData();
        // The heading is rounded to one decimal and given a degree sign, an invalid latitude reads
        // "N/A", and the channel number is counted from 1.
        QCOMPARE(widget.runtimeSnapshot().heading, QString::fromUtf8("123.5\u00b0"));
        QCOMPARE(widget.runtimeSnapshot().latitude, QStringLiteral("N/A"));
        QCOMPARE(widget.settingsSnapshot().channelNumber, QStringLiteral("1"));
        QVERIFY(widget.settingsSnapshot().frequency.endsWith(QStringLiteral("kHz")));
        QCOMPARE(widget.settingsSnapshot().gain, QString::number(transducer1()->getCombinedGain() + 1));
    }
};

// The container routes each finished file to printing or only to logging.
class PrintableEchogramContainerTest : public QObject
{
    Q_OBJECT
private slots:
    // echoOrMarks 0 selects the echogram, 1 the marks, 2 both and 3 no valid choice. Routing case
    // 5 logs both files when channel 2 is primary or is the only one printed, and case 4 routes
    // nothing.
    void routing_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("echoOrMarks");
        QTest::addColumn<int>("routingCase");
        QTest::addColumn<QString>("echogramTo");
        QTest::addColumn<QString>("marksTo");
        QTest::newRow("channel 1, echogram") << 0 << 0 << 0 << 1 << "print" << "log";
        QTest::newRow("both channels, marks") << 3 << 1 << 1 << 2 << "log" << "print";
        QTest::newRow("primary is 1, both") << 2 << 0 << 2 << 3 << "print" << "print";
        QTest::newRow("primary is channel 2") << 2 << 1 << 2 << 5 << "log" << "log";
        QTest::newRow("channel 2 only") << 1 << 0 << 2 << 5 << "log" << "log";
        QTest::newRow("no valid choice") << 0 << 0 << 3 << 4 << "none" << "none";
    }
    void routing()
    {
        QFETCH(int, channel);
        QFETCH(int, primary);
        QFETCH(int, echoOrMarks);
        QFETCH(int, routingCase);
        QFETCH(QString, echogramTo);
        QFETCH(QString, marksTo);
        PrintableEchogramWidgetContainer container;
        container.setPrimaryChannel(primary);
        container.setPrintingChannel(channel);
        container.setPrintingEchoOrMarks(echoOrMarks);
        QCOMPARE(container.routingCase(), routingCase);
        QSignalSpy printing(&container, &PrintableEchogramWidgetContainer::fileForPrinting);
        QSignalSpy logging(&container, &PrintableEchogramWidgetContainer::fileForLogging);
        // Where a file went; "twice" when it reached both signals.
        auto destination = [&printing, &logging]() {
            QString where = QStringLiteral("none");
            // Any second emission counts as "twice", which no row expects, so each file may reach
            // at most one signal.
            if (printing.count() + logging.count() > 1)
                where = QStringLiteral("twice");
            else if (printing.count())
                where = QStringLiteral("print");
            else if (logging.count())
                where = QStringLiteral("log");
            // Both spies are cleared after each reading, so the next emit is judged on its own.
            printing.clear();
            logging.clear();
            return where;
        };
        emit container.printableEchogram()->echogramFileReady(QStringLiteral("e.pdf"));
        QCOMPARE(destination(), echogramTo);
        emit container.printableEchogram()->marksFileReady(QStringLiteral("m.pdf"));
        QCOMPARE(destination(), marksTo);
    }
};

ES_TEST(PrintableEchogramTest)
ES_TEST(PrintableEchogramContainerTest)
#include "printableechogramtest.moc"
