/*
 * Tests EchogramRenderer by comparing its output pixel by pixel with pictures built by
 * expectedImage. The grey table draws sample v as (v, v, v), the inactive colour is red and the
 * depth line blue, so every pixel shows where it came from. Fixture gives the renderer a canvas
 * the size of its buffer, a depth range equal to the height and a 10 minute scale, so in most
 * tests one column is one pixel wide and one sample is one pixel high. Fixture::render requests a
 * drawing, runs the event loop and returns the single image emitted, or a null image.
 */
#include "echogram/echogramrenderer.h"
#include "echogram/echosounderdatabuffer.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// Neither colour is a grey level, so inactive and line pixels can never be mistaken for samples.
const QRgb kInactive = qRgb(200, 0, 0);
const QRgb kLine = qRgb(0, 0, 255);

QString pointText(double depth, int range)
{
    // The depth is the third field and the range the sixth; an invalid depth is written as -100.
    return QStringLiteral("05-03-2023,14-07-09-100,%1,0,0,%2,0,0,0,0,0,0,0,0,0,0,0").arg(depth).arg(range);
}

// Grey levels: sample value v shows as (v, v, v).
QVector<QRgb> greyTable()
{
    QVector<QRgb> table;
    for (int v = 0; v < 256; ++v)
        table.append(qRgb(v, v, v));
    return table;
}

void addColumn(EchosounderDataBuffer& buffer, const QByteArray& samples, double depth, int range)
{
    buffer.addColumnData(reinterpret_cast<const unsigned char*>(samples.constData()), pointText(depth, range));
}

// A picture from column descriptions: x -> the samples shown top to bottom
// (an empty entry stays inactive).
QImage expectedImage(int width, int height, const QList<QByteArray>& columns)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kInactive);
    // Rows past a column's samples, and columns past the end of the list, keep the inactive
    // colour.
    for (int x = 0; x < columns.size(); ++x)
        for (int y = 0; y < columns.at(x).size() && y < height; ++y) {
            const int v = quint8(columns.at(x).at(y));
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

// Each row gets a different value, so a column drawn shifted or flipped would not match.
QByteArray ramp(int base, int height)
{
    QByteArray samples;
    for (int y = 0; y < height; ++y)
        samples.append(char(base + y));
    return samples;
}

struct Fixture
{
    Fixture(int width, int height) : buffer(width, height), renderer(nullptr)
    {
        renderer.setCanvasWidth(width);
        renderer.setCanvasHeight(height);
        // The tests pass a column range equal to the height, so this maps each sample to exactly
        // one pixel row.
        renderer.setDepthRangeInDefaultUnit(float(height));
        renderer.setTimeScaleInMinutes(10);
        renderer.setDepthLineWidth(1);
        // The limit is large enough that neighbouring depths are joined unless a test lowers it.
        renderer.setAdjacentDepthDistLimit(300);
        renderer.setInactiveColor(QColor(kInactive));
        renderer.setDepthLineColor(QColor(kLine));
        renderer.setColorTable(greyTable());
    }
    QImage render(bool full)
    {
        QSignalSpy rendered(&renderer, &EchogramRenderer::renderedImage);
        if (full)
            renderer.renderEntireImage(&buffer, true);
        else
            renderer.renderLastLine(&buffer);
        // Requests are queued and carried out from the event loop, so events must be processed
        // before the signal is read.
        QCoreApplication::processEvents();
        // Anything other than exactly one image gives a null QImage, so the comparison fails.
        if (rendered.count() != 1)
            return QImage();
        return rendered.first().first().value<QImage>();
    }
    EchosounderDataBuffer buffer;
    EchogramRenderer renderer;
};
} // namespace

// The echogram renderer: full repaints and new columns, compared pixel by
// pixel with pictures built here.
class EchogramRendererTest : public QObject
{
    Q_OBJECT
private slots:
    void fullRepaintThenNewColumnScrolls()
    {
        Fixture f(6, 5);
        addColumn(f.buffer, ramp(10, 5), -100, 5);
        addColumn(f.buffer, ramp(20, 5), -100, 5);
        addColumn(f.buffer, ramp(30, 5), -100, 5);
        // The repaint draws the columns with the newest at the right, then
        // adds the newest once more, which moves the picture one column left.
        QCOMPARE(f.render(true),
                 expectedImage(6, 5, {{}, {}, ramp(10, 5), ramp(20, 5), ramp(30, 5), ramp(30, 5)}));
        // A new column shifts the picture one pixel left and is drawn at the right edge.
        addColumn(f.buffer, ramp(40, 5), -100, 5);
        QCOMPARE(f.render(false),
                 expectedImage(6, 5, {{}, ramp(10, 5), ramp(20, 5), ramp(30, 5), ramp(30, 5), ramp(40, 5)}));
    }

    void columnsAreScaledToTheDepthRange()
    {
        // Depth range half the column range: the top half stretched over the canvas.
        Fixture f(2, 4);
        f.renderer.setDepthRangeInDefaultUnit(2.0f);
        // The samples are 10, 10, 40, 40. With a depth range of 2, only the first two are
        // stretched over the four rows, so every row reads 10.
        addColumn(f.buffer, QByteArray("\x0a\x0a\x28\x28", 4), -100, 4);
        const QImage half = f.render(false);
        for (int y = 0; y < 4; ++y)
            QCOMPARE(half.pixel(1, y), qRgb(10, 10, 10));
        // Depth range twice the column range: the column fills the top half.
        f.renderer.setDepthRangeInDefaultUnit(8.0f);
        addColumn(f.buffer, QByteArray("\x0a\x14\x1e\x28", 4), -100, 4);
        const QImage twice = f.render(false);
        QVERIFY(twice.pixel(1, 0) != kInactive);
        QVERIFY(twice.pixel(1, 1) != kInactive);
        QCOMPARE(twice.pixel(1, 2), kInactive);
        QCOMPARE(twice.pixel(1, 3), kInactive);
    }

    void fiveMinuteScaleScrollsTwoPixels()
    {
        Fixture f(4, 2);
        // At 5 minutes each column is two pixels wide, so the canvas of four shows the old column
        // at x 0 to 1 and the new one at x 2 to 3.
        f.renderer.setTimeScaleInMinutes(5);
        addColumn(f.buffer, QByteArray("\x0a\x0a", 2), -100, 2);
        f.render(false);
        addColumn(f.buffer, QByteArray("\x14\x14", 2), -100, 2);
        const QImage image = f.render(false);
        QCOMPARE(image, expectedImage(4, 2, {QByteArray("\x0a\x0a", 2), QByteArray("\x0a\x0a", 2),
                                             QByteArray("\x14\x14", 2), QByteArray("\x14\x14", 2)}));
    }

    void negativeOffsetLeavesBottomRowsInactive()
    {
        Fixture f(2, 4);
        // An offset of -1 moves the column up one row: row 0 shows the second sample (20), row 2
        // the fourth (40), and row 3 has no sample left.
        f.renderer.setPixelOffset(-1);
        addColumn(f.buffer, QByteArray("\x0a\x14\x1e\x28", 4), -100, 4);
        const QImage image = f.render(false);
        QCOMPARE(image.pixel(1, 0), qRgb(20, 20, 20));
        QCOMPARE(image.pixel(1, 2), qRgb(40, 40, 40));
        QCOMPARE(image.pixel(1, 3), kInactive);
    }

    void depthLineJoinsNeighboursOnly()
    {
        Fixture f(6, 10);
        for (int i = 0; i < 6; ++i)
            addColumn(f.buffer, QByteArray(10, '\0'), 1.0, 10);
        addColumn(f.buffer, QByteArray(10, '\0'), 8.0, 10); // newest, far deeper
        const QImage image = f.render(true);
        QCOMPARE(image.pixel(1, 1), kLine);
        QCOMPARE(image.pixel(3, 1), kLine);
        // No segment from the newest depth back to the oldest one.
        for (int y = 2; y < 8; ++y)
            QVERIFY2(image.pixel(0, y) != kLine, qPrintable(QString::number(y)));
        // The newest depth is joined at the right edge, below the second newest.
        QCOMPARE(image.pixel(5, 8), qRgb(0, 0, 0));
    }

    void invalidDepthsAndJumpsAreNotJoined()
    {
        Fixture f(6, 10);
        // The depths fall on rows 2 and 9. The -100 column is not joined to its neighbours, and
        // the 7-row jump from 2 to 9 is over the limit of 3, so no line pixel appears between
        // those rows.
        f.renderer.setAdjacentDepthDistLimit(3);
        for (double depth : {2.0, -100.0, 2.0, 2.0, 9.0, 9.0, 9.0})
            addColumn(f.buffer, QByteArray(10, '\0'), depth, 10);
        const QImage image = f.render(true);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 10; ++y)
                if (image.pixel(x, y) == kLine)
                    QVERIFY2(y == 2 || y == 9, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        QCOMPARE(image.pixel(1, 2), kLine);
        QCOMPARE(image.pixel(4, 9), kLine);
    }

    void onlyTheLastOfSeveralRepaintsWorks()
    {
        Fixture f(3, 2);
        addColumn(f.buffer, QByteArray("\x0a\x0a", 2), -100, 2);
        QSignalSpy rendered(&f.renderer, &EchogramRenderer::renderedImage);
        for (int i = 0; i < 4; ++i)
            f.renderer.renderEntireImage(&f.buffer, false);
        f.renderer.renderLastLine(&f.buffer); // a repaint is pending: nothing queued
        QCoreApplication::processEvents();
        QCOMPARE(rendered.count(), 1);
    }

    void lockedBufferTurnsTheNextColumnIntoARepaint()
    {
        Fixture f(3, 2);
        addColumn(f.buffer, QByteArray("\x0a\x0a", 2), -100, 2);
        QSignalSpy rendered(&f.renderer, &EchogramRenderer::renderedImage);
        // The buffer stays locked while the queued repaint runs, so that repaint gives up and
        // emits nothing.
        f.buffer.lockBuffer();
        f.renderer.renderEntireImage(&f.buffer, true);
        QCoreApplication::processEvents();
        f.buffer.unlockBuffer();
        QCOMPARE(rendered.count(), 0);
        // The unfinished repaint leaves the busy mark: a line becomes a repaint.
        f.renderer.renderLastLine(&f.buffer);
        QCoreApplication::processEvents();
        QCOMPARE(rendered.count(), 1);
        // The line request was drawn as a full repaint, so the old column appears at x = 1.
        QCOMPARE(rendered.first().first().value<QImage>().pixel(1, 0), qRgb(10, 10, 10));
    }

    void scaledToTheWidgetSize()
    {
        Fixture f(3, 2);
        f.renderer.setWidgetSize(QSize(30, 20));
        addColumn(f.buffer, QByteArray("\x0a\x0a", 2), -100, 2);
        // The emitted image is scaled from the 3 x 2 canvas to the widget size.
        QCOMPARE(f.render(false).size(), QSize(30, 20));
    }

    // Columns written on this thread while the renderer draws on its own.
    void rendersOnItsOwnThreadWhileColumnsArrive()
    {
        EchosounderDataBuffer buffer(600, 500);
        auto* renderer = new EchogramRenderer(nullptr);
        renderer->setColorTable(greyTable());
        renderer->setDepthRangeInDefaultUnit(50.0f);
        QThread thread;
        renderer->moveToThread(&thread);
        // The renderer lives on the worker thread and is deleted through deleteLater once that
        // thread finishes.
        connect(&thread, &QThread::finished, renderer, &QObject::deleteLater);
        int rendered = 0;
        QObject receiver;
        connect(renderer, &EchogramRenderer::renderedImage, &receiver, [&rendered] { ++rendered; });
        thread.start(QThread::LowPriority);
        const QByteArray column(500, '\x40');
        for (int i = 0; i < 200; ++i) {
            // The depth cycles from 10 to 16 so the line keeps moving; every fiftieth column asks
            // for a full repaint instead of a line.
            buffer.addColumnData(reinterpret_cast<const unsigned char*>(column.constData()), pointText(10.0 + i % 7, 100));
            if (i % 50 == 0)
                renderer->renderEntireImage(&buffer, true);
            else
                renderer->renderLastLine(&buffer);
        }
        renderer->renderEntireImage(&buffer, true);
        // Images cross threads as queued signals, so QTRY_VERIFY runs the event loop until one
        // arrives or the timeout expires.
        QTRY_VERIFY(rendered > 0);
        thread.quit();
        // The thread must be stopped before the stack QThread and buffer go out of scope, since
        // the renderer may still be reading the buffer.
        thread.wait();
        // This runs the deferred deletion posted by the finished signal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

ES_TEST(EchogramRendererTest)
#include "echogramrenderertest.moc"
