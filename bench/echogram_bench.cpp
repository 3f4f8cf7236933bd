// Echogram drawing: the time to add one new column to a 600 x 500 channel
// echogram, to repaint the whole echogram from its buffer, and to write one
// PDF echogram page (the pictures of one grab, through the page printer).
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/bench_echogram

#include "benchtiming.h"

#include "echogram/echogramrenderer.h"
#include "echogram/echosoundercolortables.h"
#include "echogram/echosounderdatabuffer.h"
#include "echogram/printer.h"
#include "system/systeminformation.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
// Echogram width in columns and height in samples per column.
const int W = 600;
const int H = 500;

// Drops every Qt message so log lines do not mix with the printed figures.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Builds one column of H samples, each (y * 7 + step * 3) % 250, and a point string whose depth
// field is 20.0 + (step % 50) * 0.2, e.g. step 57 gives 21.4.
void addColumn(EchosounderDataBuffer& buffer, int step)
{
    QByteArray samples(H, '\0');
    for (int y = 0; y < H; ++y)
        samples[y] = char((y * 7 + step * 3) % 250);
    const QString point = QStringLiteral("05-03-2023,14-07-09-100,%1,0,0,100,0,0,0,0,0,0,0,0,0,0,0")
                              .arg(20.0 + (step % 50) * 0.2);
    buffer.addColumnData(reinterpret_cast<const unsigned char*>(samples.constData()), point);
}

EchogramRenderer* makeRenderer(const EchoSounderColorTables& tables)
{
    // Created without a parent; main deletes it after the repaint runs.
    auto* renderer = new EchogramRenderer(nullptr);
    renderer->setDepthRangeInDefaultUnit(50.0f);
    renderer->setColorTable(tables.getColorTable(0));
    renderer->setInactiveColor(tables.getInactiveColor(0));
    renderer->setWidgetSize(QSize(W, H));
    return renderer;
}

void report(const char* what, const BenchTiming::Timing& t, int runs)
{
    std::printf("%-34s mean %9.1f us  median %9.1f us  p99 %9.1f us  (%d runs)\n", what, t.mean, t.median, t.p99, runs);
}

// A grab as the printable echogram makes it: 600 columns drawn into a picture.
ImageData grabbedImage(EchosounderDataBuffer& buffer, const EchoSounderColorTables& tables)
{
    ImageData data;
    QPainter painter(&data.echogram);
    unsigned char* start = nullptr;
    int count = 0;
    float range = 0.0f;
    // Starts at the right edge and each segment moves x left by its column count, so segments are
    // laid right to left until x reaches 0 or the buffer has no more.
    int x = W;
    bool more = true;
    buffer.resetDataSegmentGetter();
    while (more && x > 0) {
        more = buffer.getDataSegment(start, count, range, W, W);
        x -= count;
        // The segment's bytes are read as count lines of H samples; rotating by 90 degrees turns
        // them into count columns H pixels high.
        QImage segment(start, H, count, H, QImage::Format_Indexed8);
        segment.setColorTable(tables.getPrintingColorTable());
        painter.drawImage(QRect(x, 0, count, H), segment.transformed(QTransform().rotate(90)));
    }
    // Reset after the walk as well as before it, so each grab starts from the same state.
    buffer.resetDataSegmentGetter();
    painter.end();
    data.echogram.setBoundingRect(QRect(0, 0, W, H));
    data.range = 50;
    data.unit = QStringLiteral("m");
    data.times = qMakePair(QDateTime::currentDateTimeUtc().addSecs(-600), QDateTime::currentDateTimeUtc());
    return data;
}
} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::Display);
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    const EchoSounderColorTables tables;
    EchosounderDataBuffer buffer(W, H);
    // The buffer is filled to the full width before the first render.
    for (int i = 0; i < W; ++i)
        addColumn(buffer, i);

    EchogramRenderer* renderer = makeRenderer(tables);
    renderer->renderEntireImage(&buffer, true);
    QCoreApplication::processEvents();

    const int columns = 2000;
    std::vector<double> column_times;
    // Only addVerticalLineToImage is timed; the column is added to the buffer before the clock
    // starts.
    for (int i = 0; i < columns; ++i) {
        addColumn(buffer, W + i);
        const double start = BenchTiming::threadMicros();
        renderer->addVerticalLineToImage(&buffer, false);
        column_times.push_back(BenchTiming::threadMicros() - start);
    }
    report("one new column (600x500)", BenchTiming::summarise(column_times), columns);

    const int repaints = 100;
    std::vector<double> repaint_times;
    for (int i = 0; i < repaints; ++i) {
        // The render request is outside the timed part; the clock covers only the event processing
        // that follows it.
        renderer->renderEntireImage(&buffer, true);
        const double start = BenchTiming::threadMicros();
        QCoreApplication::processEvents();
        repaint_times.push_back(BenchTiming::threadMicros() - start);
    }
    report("full repaint (600x500)", BenchTiming::summarise(repaint_times), repaints);
    delete renderer;

    QTemporaryDir dir;
    std::mutex mutex;
    const int pages = 20;
    std::vector<double> page_times;
    for (int i = 0; i < pages; ++i) {
        const ImageData image = grabbedImage(buffer, tables);
        // Timed from the printer's construction through its deletion, so the PDF writing done on
        // delete is included; building the grab is not.
        const double start = BenchTiming::threadMicros();
        auto* printer = new Printer(0, dir.filePath(QStringLiteral("e%1.pdf").arg(i)),
                                    dir.filePath(QStringLiteral("m%1.pdf").arg(i)), 100, 5, &mutex);
        printer->appendImage(image);
        delete printer; // writes the echogram page and an empty marks page
        page_times.push_back(BenchTiming::threadMicros() - start);
    }
    report("one PDF echogram page (+ marks)", BenchTiming::summarise(page_times), pages);
    return 0;
}
