/*
 * Tests the PDF page printer on its own, without the widget. The image helper builds ImageData
 * strips, which the printer lays out on pages with gaps and scales. Deleting the printer writes
 * the echogram and marks files and emits filesWritten once. Files go to a temporary folder and are
 * read back with the external pdftotext and pdfinfo tools, and a test skips when they are absent;
 * each printer gets a mutex that outlives it.
 */
#include "echogram/printer.h"
#include "testregistry.h"

#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A picture of w columns at the right end of the 600-pixel page strip.
ImageData image(int w, int range, bool continuation = false, const QString& unit = QStringLiteral("m"))
{
    // Also sets a range and unit, and a time span whose end lies w seconds after its start, one
    // second per column.
    ImageData data;
    QPainter painter(&data.echogram);
    painter.fillRect(QRect(600 - w, 0, w, 500), Qt::gray);
    painter.end();
    data.echogram.setBoundingRect(QRect(600 - w, 0, w, 500));
    // The bar picture gets the same bounds as the echogram.
    data.bar.setBoundingRect(data.echogram.boundingRect());
    data.range = range;
    data.unit = unit;
    data.continuation = continuation;
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 30), Qt::UTC);
    data.times = qMakePair(start, start.addSecs(w));
    data.runtime.latitude = QStringLiteral("N/A");
    data.settings.transducerType = QStringLiteral("TestTransducer");
    return data;
}

// The text of a PDF as the poppler reader sees it, and its page count.
bool readPdf(const QString& path, QString& text, int& pages)
{
    // Returns false only when pdftotext is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return false;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(20000);
    text = QString::fromUtf8(process.readAllStandardOutput());
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(20000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // pages is -1 when the pdfinfo output has no "Pages:" line.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    pages = m.hasMatch() ? m.captured(1).toInt() : -1;
    return true;
}
} // namespace

// The PDF page printer: the page model and the two files it writes.
class PrinterTest : public QObject
{
    Q_OBJECT
private slots:
    void pageModelGapsAndScales()
    {
        QTemporaryDir dir;
        std::mutex mutex;
        auto* printer = new Printer(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, 5, &mutex);
        const int page = printer->pageHeight();
        QVERIFY(page > 700);
        QVERIFY(printer->isPageBlank());
        // A blank page offers its height less a reserve of 120.
        QCOMPARE(printer->getAvailablePageSpace(), page - 120);
        printer->appendImage(image(100, 50));
        printer->appendImage(image(100, 100)); // another range, not continued: a gap
        printer->appendImage(image(100, 50, true)); // continued: the previous one is rescaled
        QCOMPARE(printer->gaps(), QList<int>({60, 0, 0}));
        QCOMPARE(printer->scales(), QList<float>({1.0f, 2.0f, 1.0f}));
        // The used height of 360 is the three 100-column strips plus one gap of 60, so scales do
        // not change the height. The rescaled strip's 2.0 matches its range of 100 over the
        // continued range of 50.
        QCOMPARE(printer->usedHeight(), 360);
        QCOMPARE(printer->getAvailablePageSpace(), page - 360 - 120);
        // Filling up to the top reserve closes the page.
        printer->appendImage(image(page - 160 - 360, 50));
        QVERIFY(printer->isPageBlank());
        // After the strip that reaches the reserve, the page reports blank and the last recorded
        // gap is 60.
        QCOMPARE(printer->gaps().last(), 60);
        delete printer;
    }

    void echogramAndMarksFiles()
    {
        QTemporaryDir dir;
        std::mutex mutex;
        auto* printer = new Printer(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, 5, &mutex);
        QSignalSpy written(printer, &Printer::filesWritten);
        for (int i = 0; i < 3; ++i)
            printer->appendImage(image(600, 50)); // more than one page of strips
        printer->appendMark({QStringLiteral("AlarmShallow"), QStringLiteral("01 May 2024   10:00:00 (UTC)"),
                             QStringLiteral("12.3 m")});
        printer->appendMark({QStringLiteral("Gain=3_auto"), QStringLiteral("01 May 2024   10:05:00 (UTC)"),
                             QStringLiteral("12.4 m")});
        // Deleting the printer writes both files, and arguments 1 and 3 of the signal report
        // whether each file was written.
        delete printer;
        QCOMPARE(written.count(), 1);
        QCOMPARE(written.first().at(1).toBool(), true);
        QCOMPARE(written.first().at(3).toBool(), true);
        QString text;
        int pages = 0;
        if (!readPdf(dir.filePath("e.pdf"), text, pages))
            QSKIP("no PDF reader");
        QVERIFY(pages >= 2);
        QVERIFY(text.contains(QStringLiteral("TKA100 Korvane EchoSounder")));
        QVERIFY(text.contains(QStringLiteral("Transducer:")));
        QVERIFY(text.contains(QStringLiteral("TestTransducer")));
        // A start at 10:00:30 spanning 600 s gives minute ticks, one of them labelled 10:05.
        QVERIFY(text.contains(QStringLiteral("10:05"))); // a labelled minute tick
        QVERIFY(readPdf(dir.filePath("m.pdf"), text, pages));
        QCOMPARE(pages, 1);
        QVERIFY(text.contains(QStringLiteral("Date and Time")));
        QVERIFY(text.contains(QStringLiteral("Message")));
        QVERIFY(text.contains(QStringLiteral("AlarmShallow")));
        QVERIFY(text.contains(QStringLiteral("12.4 m")));
    }

    void emptyPairStillHasPages()
    {
        QTemporaryDir dir;
        std::mutex mutex;
        // A printer deleted with nothing appended still writes one page in each file, the marks
        // page with its table header.
        delete new Printer(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, 5, &mutex);
        QString text;
        int pages = 0;
        if (!readPdf(dir.filePath("m.pdf"), text, pages))
            QSKIP("no PDF reader");
        QCOMPARE(pages, 1);
        QVERIFY(text.contains(QStringLiteral("Depth")));
        QVERIFY(readPdf(dir.filePath("e.pdf"), text, pages));
        QCOMPARE(pages, 1);
    }

    void longBlockHasNoTimeMarks()
    {
        QTemporaryDir dir;
        std::mutex mutex;
        auto* printer = new Printer(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, 5, &mutex);
        ImageData data = image(300, 50);
        // A span of 7201 s is past two hours; such a block gets no labelled minute ticks but keeps
        // its date line.
        data.times.second = data.times.first.addSecs(7201);
        printer->appendImage(data);
        delete printer;
        QString text;
        int pages = 0;
        if (!readPdf(dir.filePath("e.pdf"), text, pages))
            QSKIP("no PDF reader");
        QVERIFY(!text.contains(QStringLiteral("10:05")));
        QVERIFY(text.contains(QStringLiteral("Date:")));
    }

    void unwritableFilesAreReported()
    {
        std::mutex mutex;
        auto* printer = new Printer(0, QStringLiteral("/nonexistent/e.pdf"), QStringLiteral("/nonexistent/m.pdf"), 100,
                                    5, &mutex);
        QSignalSpy written(printer, &Printer::filesWritten);
        // Expects one warning for each file that cannot be opened.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written")));
        delete printer;
        QCOMPARE(written.count(), 1);
        // Both flags are false, yet filesWritten is still emitted exactly once.
        QCOMPARE(written.first().at(1).toBool(), false);
        QCOMPARE(written.first().at(3).toBool(), false);
    }
};

ES_TEST(PrinterTest)
#include "printertest.moc"
