/*
 * Checks how PdfPrintingController_TKA100 hands finished PDF files to the printing folder. The
 * tests cover the destination name each source path gets, the refusal to replace a file still
 * waiting there, and what switching printing off and on does. Every source file is written under
 * the board root with EsTest::writeBoardFile and reached through RootPath::resolve, so no test
 * touches the real /opt. In the off and on cases a RecordingCommandRunner records the external
 * commands the controller starts instead of running them.
 */
#include "echogram/pdfprintingcontroller_tka100.h"
#include "mainthreadwatch.h"
#include "recordingcommandrunner.h"
#include "system/rootpath.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// The hand-off of finished PDF files to the printing program's folder.
class PrintingHandOffTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row. Each case therefore starts
    // with no printing folder, and an earlier hand-off cannot make a later one be refused as
    // "still waiting".
    void cleanup() { QDir(RootPath::resolve(QStringLiteral("/opt/Printing_SW"))).removeRecursively(); }

    // An empty destination means the hand-off must be refused and the folder must stay empty. The
    // expected names follow the kind and the channel folder:
    // .../Ch2/TKA100_Echogram_ch2_n000001.pdf becomes Echogram_Ch2.pdf. A test page keeps its own
    // name.
    void destinationNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::newRow("echogram of channel 2") << "/opt/Tmp_Pdf_Echogram_Files/Ch2/TKA100_Echogram_ch2_n000001.pdf"
                                               << "Echogram_Ch2.pdf";
        QTest::newRow("marks of channel 1") << "/opt/Tmp_Pdf_Marks_Files/Ch1/TKA100_Marks_ch1_n000007.pdf"
                                            << "Marks_Ch1.pdf";
        QTest::newRow("test page whatever else") << "/opt/Tmp_Pdf_Marks_Files/test_page.pdf" << "test_page.pdf";
        QTest::newRow("neither kind") << "/opt/Other/Ch1/x.pdf" << "";
    }
    void destinationNames()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QVERIFY(EsTest::writeBoardFile(source, "%PDF-1.4 x"));
        PdfPrintingController_TKA100 controller;
        const bool copied = controller.copyPrintingFileTo_SW_folder(RootPath::resolve(source));
        // The return value must agree with the row: true exactly when a destination is expected.
        QCOMPARE(copied, !destination.isEmpty());
        const QStringList files = QDir(controller.printingFolder()).entryList(QDir::Files);
        // Either exactly one file with the expected name is in the folder, or none at all.
        QCOMPARE(files, destination.isEmpty() ? QStringList() : QStringList({destination}));
        QVERIFY(QFile::exists(RootPath::resolve(source))); // the source stays
    }

    // A file in the echogram folder with no Ch<n> directory is refused, and the controller logs
    // the full path. ignoreMessage also fails the test if that exact debug line is not emitted.
    void pathWithoutChannelIsLogged()
    {
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/x.pdf"), "x"));
        PdfPrintingController_TKA100 controller;
        const QString path = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/x.pdf"));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Missing Ch No. in:  \"%1\"").arg(path)));
        QVERIFY(!controller.copyPrintingFileTo_SW_folder(path));
    }

    // Both files belong to channel 1, so both map to Echogram_Ch1.pdf. The second hand-off is
    // refused with a warning and one fileNotHandedOff signal. The printing folder keeps the first
    // file's content.
    void waitingFileIsNotReplaced()
    {
        const QString older = QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/a.pdf");
        const QString newer = QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/b.pdf");
        QVERIFY(EsTest::writeBoardFile(older, "older"));
        QVERIFY(EsTest::writeBoardFile(newer, "newer"));
        PdfPrintingController_TKA100 controller;
        QSignalSpy refused(&controller, &PdfPrintingController_TKA100::fileNotHandedOff);
        QVERIFY(controller.copyPrintingFileTo_SW_folder(RootPath::resolve(older)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not handed to printing")));
        QVERIFY(!controller.copyPrintingFileTo_SW_folder(RootPath::resolve(newer)));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(EsTest::readBoardFile(QStringLiteral("/opt/Printing_SW/Echogram_Ch1.pdf")), QByteArray("older"));
    }

    // The folder is removed by a command the main thread never waits for.
    void offDeletesTheFolderAndDropsFiles()
    {
        RecordingCommandRunner runner;
        // The recorded commands do not finish on their own, so a controller that waited for one
        // would block the main thread here. The watch's callback can release them.
        runner.setRunsHang(true);
        MainThreadWatch watch([&runner] { runner.releaseHungRuns(); });
        PdfPrintingController_TKA100 controller;
        // The value 1 switches printing off; the on case below passes 0. One "rm -r" of the
        // printing folder is expected.
        controller.setPrintingOnOff(1);
        QVERIFY2(!watch.stalled(), "a command held the main thread");
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.first().program, QStringLiteral("rm"));
        QCOMPARE(runner.calls.first().arguments, QStringList({"-r", controller.printingFolder()}));
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/a.pdf"), "x"));
        // The recorded rm never ran, so a printing folder could only appear here if printFile
        // copied the file. An absent folder shows the file was dropped while printing is off.
        controller.printFile(RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/a.pdf")));
        QVERIFY(!QDir(controller.printingFolder()).exists());
    }

    void onHandsOverATestPage()
    {
        RecordingCommandRunner runner;
        PdfPrintingController_TKA100 controller;
        // Switching on must start no command. It must leave a non-empty test page in the printing
        // folder and keep one in testPageFolder.
        controller.setPrintingOnOff(0);
        QVERIFY(controller.printingOn());
        QVERIFY(runner.calls.isEmpty());
        const QString page = controller.printingFolder() + QStringLiteral("/test_page.pdf");
        QVERIFY(QFileInfo(page).size() > 0);
        QVERIFY(QFile::exists(controller.testPageFolder() + QStringLiteral("test_page.pdf")));
        // The text check needs pdftotext on PATH. Without it, this part is skipped rather than
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("no PDF reader");
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {page, QStringLiteral("-")});
        // If the 20 s limit runs out, the output stays empty and the contains checks below fail.
        process.waitForFinished(20000);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("ECHOGRAM REPORT")));
        QVERIFY(text.contains(QStringLiteral("GPS: N/A N/A")));
        QVERIFY(text.contains(QStringLiteral("Device: TKA100 EchoSounder")));
        QVERIFY(text.contains(QStringLiteral("Resolution: ")));
    }

    void testPageEscapesItsValues()
    {
        // The software version argument carries markup, and the page must contain it HTML-escaped,
        // with no raw tag left.
        const QString html = PdfPrintingController_TKA100::testPageHtml(
            QStringLiteral("D"), QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A"),
            QStringLiteral("N/A"), QStringLiteral("99999"), QStringLiteral("1.0<img src=x>&"), 96);
        QVERIFY(html.contains(QStringLiteral("Software version: 1.0&lt;img src=x&gt;&amp;</h4>")));
        QVERIFY(!html.contains(QStringLiteral("<img src=x>")));
        QVERIFY(html.contains(QStringLiteral("<h4>GPS: N/A N/A </h4>")));
        // The page ends with the resolution line, built from the last argument (96).
        QVERIFY(html.endsWith(QStringLiteral("<p>Resolution: 96 dpi </p>")));
    }
};

ES_TEST(PrintingHandOffTest)
#include "printinghandofftest.moc"
