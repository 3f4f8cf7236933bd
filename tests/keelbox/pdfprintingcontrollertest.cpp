/*
 * Tests PdfPrintingController against a RecordingCommandRunner that records each external program
 * call, with program name and arguments, instead of running it. With holdJobs set, the runner also
 * keeps jobs pending until finishHeldJob releases them. Each test declares the runner before the
 * controller, and the constructor's rm is then the first recorded call. The tests follow one path:
 * setPrintingOnOff(0) cancels the queue and converts a test page, later PDFs wait in arrival
 * order, and each finished conversion emits fileProcessed, sends its page images to lp and starts
 * the next file.
 */
#include "printing/pdfprintingcontroller.h"
#include "mainthreadwatch.h"
#include "recordingcommandrunner.h"
#include "system/rootpath.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
// Keeps one name per recorded call, in call order, so a repeated program such as a second rm still
// shows in a compared list.
QStringList programs(const RecordingCommandRunner& runner)
{
    QStringList names;
    for (const RecordingCommandRunner::Call& call : runner.calls)
        names.append(call.program);
    return names;
}

// The trailing slash matters: the tests append names directly, e.g. workFolder() +
// "test_page.pdf".
QString workFolder()
{
    return RootPath::resolve(QStringLiteral("/opt/Tmp_Printing/"));
}
} // namespace

// The printer driver with conversion: commands as argument lists, one
// conversion at a time in arrival order, page images sent to the queue.
class PdfPrintingControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void constructionClearsTheWorkFolder()
    {
        RecordingCommandRunner runner;
        PdfPrintingController controller;
        // Exactly one call: building the controller runs only the removal of the work folder.
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.first().program, QStringLiteral("rm"));
        QCOMPARE(runner.calls.first().arguments, QStringList({"-r", workFolder()}));
    }

    void printerChoice()
    {
        RecordingCommandRunner runner;
        PdfPrintingController controller;
        // Index 3 names "ml1190eco"; index 7 clears printerSelected but selectedPrinter keeps that
        // last valid name.
        controller.setPrinter(3);
        QCOMPARE(controller.selectedPrinter(), QStringLiteral("ml1190eco"));
        QVERIFY(controller.printerSelected());
        controller.setPrinter(7);
        QVERIFY(!controller.printerSelected());
        QCOMPARE(controller.selectedPrinter(), QStringLiteral("ml1190eco"));
    }

    void filesAreConvertedInArrivalOrderAndPrinted()
    {
        RecordingCommandRunner runner;
        // Held jobs keep pdftoppm running, so files arriving meanwhile must wait in the queue.
        runner.holdJobs = true;
        PdfPrintingController controller;
        controller.setPrinter(1);
        QSignalSpy processed(&controller, &PdfPrintingController::fileProcessed);
        controller.setPrintingOnOff(0); // cancels the queue and converts a test page
        // The folder's chmod comes before its pdftoppm.
        QCOMPARE(programs(runner), QStringList({"rm", "cancel", "chmod", "pdftoppm"}));
        QCOMPARE(runner.calls.at(1).arguments, QStringList({"-a"}));
        const QString testPage = workFolder() + QStringLiteral("test_page.pdf");
        QCOMPARE(runner.calls.at(2).arguments, QStringList({"755", workFolder() + QStringLiteral("test_page/")}));
        // -cropbox through 1420 fill indices 0 to 8, so index 9 is the input PDF, which the checks
        // below read.
        QCOMPARE(runner.calls.at(3).arguments,
                 QStringList({"-cropbox", "-rx", "360", "-ry", "360", "-scale-to-x", "950", "-scale-to-y", "1420",
                              testPage, workFolder() + QStringLiteral("test_page/page")}));
        QVERIFY(QFile::exists(RootPath::resolve(QStringLiteral("/opt/Printing_SW/test_page.pdf"))));

        const QString a = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/a.pdf"));
        const QString b = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Marks_Files/Ch1/b.pdf"));
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/a.pdf"), "a"));
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Pdf_Marks_Files/Ch1/b.pdf"), "b"));
        controller.printAndCopyFile(a);
        controller.printAndCopyFile(b);
        // Both wait behind the held test-page conversion, in the order they were handed over.
        QCOMPARE(controller.waitingFiles(), QStringList({a, b}));
        // The copy is made on arrival, before any conversion: Tmp_Pdf_Echogram_Files/Ch1/a.pdf
        // becomes Echogram_Ch1.pdf.
        QVERIFY(QFile::exists(RootPath::resolve(QStringLiteral("/opt/Printing_SW/Echogram_Ch1.pdf"))));

        // The converter made one page image of the test page.
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Printing/test_page/page-1.ppm"), "P6"));
        // Cleared so the list below holds only what the finished conversion starts.
        runner.calls.clear();
        // Exit code 0 counts as success; the call returns true only if a held pdftoppm job was
        // there to finish.
        QVERIFY(runner.finishHeldJob({true, 0, QByteArray()}, QStringLiteral("pdftoppm")));
        // QTRY spins the event loop until the count is reached or the wait times out.
        QTRY_COMPARE(processed.count(), 1);
        QCOMPARE(processed.first().first().toString(), testPage);
        // One lp per page image found, then the next waiting file, a, starts converting.
        QCOMPARE(programs(runner), QStringList({"lp", "chmod", "pdftoppm"}));
        // Printer index 1 sends to the queue ml280.
        QCOMPARE(runner.calls.first().arguments,
                 QStringList({"-d", "ml280", "-o", "fit-to-page", "-o", "media=a4",
                              workFolder() + QStringLiteral("test_page/page-1.ppm")}));
        QCOMPARE(runner.calls.last().arguments.at(9), a);
        QCOMPARE(controller.waitingFiles(), QStringList({b}));

        // A failed conversion prints nothing and goes on with the next file.
        runner.calls.clear();
        // ignoreMessage also makes the test fail if this exact debug line is never logged.
        QTest::ignoreMessage(QtDebugMsg, "PDF to ppm conversion failed with exit code:  1");
        QVERIFY(runner.finishHeldJob({true, 1, QByteArray()}, QStringLiteral("pdftoppm")));
        QTRY_COMPARE(processed.count(), 2);
        // No lp after a failed conversion; the queue moves straight on to b.
        QCOMPARE(programs(runner), QStringList({"chmod", "pdftoppm"}));
        QCOMPARE(runner.calls.last().arguments.at(9), b);
    }

    void softwareQueueMakesImagesOnly()
    {
        RecordingCommandRunner runner;
        runner.holdJobs = true;
        PdfPrintingController controller;
        // The sw choice still converts the test page but never sends its images to lp.
        controller.setPrinter(PdfPrintingController::sw);
        controller.setPrintingOnOff(0);
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Printing/test_page/page-1.ppm"), "P6"));
        runner.calls.clear();
        QSignalSpy processed(&controller, &PdfPrintingController::fileProcessed);
        QVERIFY(runner.finishHeldJob({true, 0, QByteArray()}, QStringLiteral("pdftoppm")));
        QTRY_COMPARE(processed.count(), 1);
        QVERIFY(!programs(runner).contains(QStringLiteral("lp")));
    }

    void noPrinterCopiesWithoutConverting()
    {
        RecordingCommandRunner runner;
        runner.holdJobs = true;
        PdfPrintingController controller;
        controller.setPrintingOnOff(0);
        // With no printer chosen, the test page is still converted; this releases it.
        QVERIFY(runner.finishHeldJob({true, 0, QByteArray()}, QStringLiteral("pdftoppm"))); // the test page
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Pdf_Marks_Files/Ch2/m.pdf"), "m"));
        const QString path = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Marks_Files/Ch2/m.pdf"));
        // Waits for the controller to go idle, so the new file is not queued behind a conversion.
        QTRY_VERIFY(!controller.converting());
        runner.calls.clear();
        QSignalSpy processed(&controller, &PdfPrintingController::fileProcessed);
        controller.printAndCopyFile(path);
        // No QTRY: without a printer the signal comes during printAndCopyFile, and no command
        // runs.
        QCOMPARE(processed.count(), 1);
        QCOMPARE(processed.first().first().toString(), path);
        QVERIFY(runner.calls.isEmpty());
        QVERIFY(QFile::exists(RootPath::resolve(QStringLiteral("/opt/Printing_SW/Marks_Ch2.pdf"))));
    }

    // A printer gone from the network may hang its commands: the main thread
    // starts every one of them and never waits.
    void commandsNeverHoldTheMainThread()
    {
        RecordingCommandRunner runner;
        runner.holdJobs = true;
        runner.setRunsHang(true);
        // Hung runs can be released from the watch's callback, so a blocked main thread ends with
        // stalled() reported rather than a test that never returns.
        MainThreadWatch watch([&runner] { runner.releaseHungRuns(); });
        PdfPrintingController controller;
        controller.setPrinter(1);
        controller.setPrintingOnOff(1);
        // 1 is off and 0 is on, giving the sequence checked below: rm from construction, cancel
        // and rm for off, cancel for on.
        controller.setPrintingOnOff(0);
        QVERIFY(EsTest::writeBoardFile(QStringLiteral("/opt/Tmp_Printing/test_page/page-1.ppm"), "P6"));
        // Releases held jobs of any program until none is left.
        while (runner.finishHeldJob({true, 0, QByteArray()})) {
        }
        QTRY_VERIFY(programs(runner).contains(QStringLiteral("lp")));
        QCOMPARE(programs(runner), QStringList({"rm", "cancel", "rm", "cancel", "chmod", "pdftoppm", "lp"}));
        QVERIFY2(!watch.stalled(), "a command held the main thread");
    }

    void offDeletesTheFolder()
    {
        RecordingCommandRunner runner;
        PdfPrintingController controller;
        runner.calls.clear();
        controller.setPrintingOnOff(1);
        // Switching off cancels the queue, then deletes the Printing_SW copies.
        QCOMPARE(programs(runner), QStringList({"cancel", "rm"}));
        QCOMPARE(runner.calls.last().arguments, QStringList({"-r", RootPath::resolve(QStringLiteral("/opt/Printing_SW"))}));
    }
};

ES_TEST(PdfPrintingControllerTest)
#include "pdfprintingcontrollertest.moc"
