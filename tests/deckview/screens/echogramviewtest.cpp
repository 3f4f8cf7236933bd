#include "screensfixture.h"
#include "testregistry.h"

#include "echogram/depthmarks.h"
#include "echogram/echogramrenderer.h"
#include "echogram/echosoundercolortables.h"
#include "echogram/timemarks.h"
#include "screens/singlees_transducerruntimewidget.h"
#include "settings/esalertsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/setuptree.h"
#include "widgets/outlinedtextlabel.h"
#include "widgets/themecolorsingleton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace ScreensTest;

namespace {
const QColor kInvalidColour(255, 158, 0);

// A view of page A on channel 1, 628 x 447 in a window, range 50 m.
struct ViewFixture
{
    ViewFixture()
    {
        resetSettings();
        view = new SingleES_TransducerRuntimeWidget(QStringLiteral("A"), 0, &window);
        view->setGeometry(0, 33, 628, 447);
        view->setEchogramSource(0);
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        Q_UNUSED(exposed)
        transducer(1)->setRange(3); // 50 m
        view->slotChangeDepthRange(3);
    }
    // Shows the echo below the bottom (sample value 150, Brown palette) at x,
    // 3 m below the given bottom depth.
    bool echoBelow(int x, double bottom) const
    {
        const QImage picture = view->shownPicture();
        const int y = int((bottom + 3.0) / 50 * picture.height());
        return !picture.isNull() && picture.pixel(x, y) == ESDataClass::instance()->getEchoSounderColorTables()->getColorTable(0).at(150);
    }

    ScreensTestWindow window;
    SingleES_TransducerRuntimeWidget* view = nullptr;
};
} // namespace

// The echogram view of one channel: columns from the buffers, the depth
// readout and its validity, the scales, the alarm line, the depth
// reference and the immediate picture changes, the long press.
class EchogramViewTest : public QObject
{
    Q_OBJECT
private slots:
    void columnsFromTheBuffersAreShownWithScalesAndAlarmLine()
    {
        ViewFixture f;
        setup()->getAlertSetup()->setAlarmShallow(10.0);
        view(f)->alarmShallowChanged(QStringLiteral("10"));
        feedColumns(40, 20.0, 50);
        QTRY_VERIFY(!f.view->shownPicture().isNull() && f.view->shownPicture().size() == f.view->size());
        // The bottom echo at 20 m of 50 m lies at 40 % of the height on the right.
        QTRY_VERIFY(f.echoBelow(f.view->width() - 3, 20.0));
        QVERIFY(!f.echoBelow(f.view->width() - 3, 10.0));
        QVERIFY(!f.echoBelow(5, 20.0)); // older columns are still empty

        QCOMPARE(f.view->depthMarks()->depth_range(), 50.0);
        QVERIFY(!f.view->depthMarks()->rightLabels().isEmpty());
        QVERIFY(f.view->timeMarks()->visible());
        QVERIFY(f.view->isAlarmLineShown());
        QCOMPARE(f.view->alarmLineY(), int(10.0 / 50 * f.view->height()));
        const QImage shown = f.view->grab().toImage();
        QCOMPARE(QColor(shown.pixel(f.view->width() / 2, f.view->alarmLineY())), QColor(Qt::red));
        WidgetTest::grabTo(f.view, QStringLiteral("echogram_view"));
    }

    void depthReadout_data()
    {
        QTest::addColumn<double>("depth");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << 12.34 << true << "12.3";
        QTest::newRow("whole metres from 100") << 123.4 << true << "123";
        QTest::newRow("invalid") << 12.34 << false << "-.-";
        QTest::newRow("no bottom (negative)") << -100.0 << true << "-.-";
    }
    void depthReadout()
    {
        QFETCH(double, depth);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        ViewFixture f;
        publishDepth(1, depth, valid);
        QCOMPARE(f.view->depthText(), shown);
        const bool readable = shown != QLatin1String("-.-");
        QCOMPARE(f.view->isDepthValid(), readable);
        QCOMPARE(f.view->depthLabelColor() == kInvalidColour, !readable);
    }

    // A depth that the link supervision or the junction box marks invalid
    // never stays on the screen as a reading.
    void staleDepthIsNeverShownAsValid()
    {
        ViewFixture f;
        ThemeColorSingleton::instance()->setColorEnum(Pale_Yellow);
        publishDepth(1, 8.2);
        QCOMPARE(f.view->depthText(), QStringLiteral("8.2"));
        QCOMPARE(f.view->depthLabelColor(), CustomColorDefinitions::Pale_Yellow);
        ThemeColorSingleton::instance()->setColorEnum(Green);
        publishDepth(1, 8.2, false); // aged out: same value, no longer valid
        QCOMPARE(f.view->depthText(), QStringLiteral("-.-"));
        QCOMPARE(f.view->depthLabelColor(), kInvalidColour);
        // Changing the reference re-shows the last depth only while it is valid.
        f.view->changeDepthType(QStringLiteral("Blw Keel"));
        QCOMPARE(f.view->depthText(), QStringLiteral("-.-"));
        // The other channel's depth is not this view's.
        publishDepth(2, 5.0);
        QCOMPARE(f.view->depthText(), QStringLiteral("-.-"));
    }

    void depthReferenceShiftsTheEchogramAtOnce()
    {
        ViewFixture f;
        publishDepth(1, 12.0);
        feedColumns(10, 20.0, 50);
        QTRY_VERIFY(!f.view->shownPicture().isNull());
        QTRY_VERIFY(f.echoBelow(f.view->width() - 3, 20.0));
        const QImage before = f.view->shownPicture();
        transducer(1)->setDraft(5.0);
        transducer(1)->setOffset(1.0);
        QSignalSpy rendered(f.view->renderer(), &EchogramRenderer::renderedImage);
        f.view->changeDepthType(QStringLiteral("Blw Surface"));
        QCOMPARE(f.view->pixelOffset(), 40);
        QCOMPARE(f.view->depthText(), QStringLiteral("16.0")); // 12 + draft 5 - offset 1
        QVERIFY(f.view->infoText().endsWith(QLatin1String("/DBS")));
        if (rendered.isEmpty()) { // the repaint has not replaced the moved picture yet
            const int d = 40 * before.height() / 500;
            QCOMPARE(f.view->shownPicture().pixel(f.view->width() - 3, int(23.0 / 50 * before.height()) + d),
                     before.pixel(f.view->width() - 3, int(23.0 / 50 * before.height())));
        }
        // The repainted picture shows the bottom 4 m deeper.
        QTRY_VERIFY(f.echoBelow(f.view->width() - 3, 24.0) && !f.echoBelow(f.view->width() - 3, 20.0));
        f.view->changeDepthType(QStringLiteral("Blw Keel"));
        QCOMPARE(f.view->pixelOffset(), -10);
        QCOMPARE(f.view->depthText(), QStringLiteral("11.0"));
    }

    void timeRangeStretchesOrShrinksThePictureAtOnce()
    {
        ViewFixture f;
        QImage striped(f.view->size(), QImage::Format_RGB32);
        for (int x = 0; x < striped.width(); ++x)
            for (int y = 0; y < striped.height(); ++y)
                striped.setPixel(x, y, x < striped.width() / 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
        f.view->renderedImageReady(striped);
        f.view->slotChangeTimeRange(QStringLiteral("5 min"));
        // The right (green) half now fills the picture.
        QCOMPARE(QColor(f.view->shownPicture().pixel(2, 10)), QColor(0, 255, 0));
        QCOMPARE(f.view->bufferKey(), QStringLiteral("5 min"));
        QCOMPARE(f.view->timeRangeMinutes(), 5);
        f.view->renderedImageReady(striped);
        f.view->slotChangeTimeRange(QStringLiteral("15 min"));
        // Shrunk to a third at the right; the left two thirds are background.
        const QImage shown = f.view->shownPicture();
        QVERIFY(QColor(shown.pixel(f.view->width() / 2, 10)) != QColor(0, 0, 255));
        QCOMPARE(QColor(shown.pixel(f.view->width() - 3, 10)), QColor(0, 255, 0));
        f.view->slotChangeTimeRange(QStringLiteral("1 hr"));
        QCOMPARE(f.view->timeRangeMinutes(), 60);
        QCOMPARE(f.view->bufferKey(), QStringLiteral("1 hr"));
        f.view->slotChangeTimeRange(QStringLiteral("bad"));
        QCOMPARE(f.view->timeRangeMinutes(), 60);
    }

    // A bottom search steps through the ranges without a depth: each range
    // is the scale at once, as the runtime screen's range field shows it,
    // never the last range that had a depth.
    void rangeIsTheScaleAtOnceDuringABottomSearch()
    {
        ViewFixture f;
        options()->setAutoFunctions(0);
        f.view->slotChangeDepthRange(4); // 100 m
        QVERIFY(f.view->isRangeInitialised());
        QCOMPARE(f.view->rangeInMeters(), 100.0);
        QCOMPARE(f.view->depthMarks()->depth_range(), 100.0);

        publishDepth(1, 30.0, false);
        f.view->slotChangeDepthRange(0); // 5 m
        QCOMPARE(f.view->rangeInMeters(), 5.0);
        f.view->slotChangeDepthRange(6); // 200 m
        QCOMPARE(f.view->rangeInMeters(), 200.0);
        QCOMPARE(f.view->depthMarks()->depth_range(), 200.0);
        publishDepth(1, 30.0);
        QCOMPARE(f.view->rangeInMeters(), 200.0);
    }

    // The picture takes the range of the channel that pings: the other
    // transducer's range (an unconnected one keeps 200 m) changes nothing
    // until the sounder switches to it.
    void rangeOfThePingingChannelOnly()
    {
        ViewFixture f;
        options()->setAutoFunctions(1);
        transducer(2)->setRange(6); // 200 m
        QCOMPARE(f.view->rangeInMeters(), 50.0);
        transducer(1)->setRange(4); // 100 m
        QCOMPARE(f.view->rangeInMeters(), 100.0);
        // Every setting reports itself once at start-up, channel 2 last.
        emit transducer(1)->RangeChanged(transducer(1)->getRange());
        emit transducer(2)->RangeChanged(transducer(2)->getRange());
        QCOMPARE(f.view->rangeInMeters(), 100.0);
        QCOMPARE(f.view->depthMarks()->depth_range(), 100.0);

        SetupTree::testScreen()->setSensorChannelNumber(1);
        QCOMPARE(f.view->rangeInMeters(), 200.0);
        transducer(1)->setRange(3);
        QCOMPARE(f.view->rangeInMeters(), 200.0);
        SetupTree::testScreen()->setSensorChannelNumber(0);
        QCOMPARE(f.view->rangeInMeters(), 50.0);
    }

    void alarmLine_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("alarm");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("lineDepth");
        QTest::newRow("below transducer: alarm under the keel") << "Blw Transducer" << 0.8 << 10.0 << true << 10.8;
        QTest::newRow("below keel") << "Blw Keel" << 0.8 << 10.0 << true << 10.0;
        QTest::newRow("below surface: draft 2") << "Blw Surface" << 0.8 << 10.0 << true << 12.0;
        QTest::newRow("alarm off") << "Blw Keel" << 0.0 << 0.005 << false << 0.0;
    }
    void alarmLine()
    {
        QFETCH(QString, reference);
        QFETCH(double, offset);
        QFETCH(double, alarm);
        QFETCH(bool, shown);
        QFETCH(double, lineDepth);
        ViewFixture f;
        transducer(1)->setDraft(2.0);
        transducer(1)->setOffset(offset);
        f.view->changeDepthType(reference);
        f.view->alarmShallowChanged(QString::number(alarm));
        QCOMPARE(f.view->isAlarmLineShown(), shown);
        if (shown)
            QCOMPARE(f.view->alarmLineY(), int(lineDepth / 50 * f.view->height()));
    }

    void paletteAndFontFollowThePage()
    {
        ViewFixture f;
        QSignalSpy table(f.view, &SingleES_TransducerRuntimeWidget::colorTableChanged);
        QSignalSpy line(f.view, &SingleES_TransducerRuntimeWidget::depthLineColorChanged);
        f.view->slotColorChanged(QStringLiteral("Grey"));
        QCOMPARE(f.view->paletteIndex(), 3);
        QCOMPARE(line.last().first().value<QColor>(), QColor(Qt::gray));
        f.view->slotColorChanged(QStringLiteral("Purple"));
        QCOMPARE(f.view->paletteIndex(), 3);
        f.view->slotColorChanged(QStringLiteral("Brown"));
        QCOMPARE(line.last().first().value<QColor>(), QColor(Qt::black));
        QCOMPARE(table.count(), 3);

        f.view->changeFontSize(QStringLiteral("Extra Large"));
        QCOMPARE(f.view->readoutFontPixels(), 98);
        QCOMPARE(f.view->depthLabel()->x(), 5);
        QCOMPARE(f.view->infoLabel()->y(), f.view->depthLabel()->height());
        f.view->changeFontSize(QStringLiteral("Small"));
        QCOMPARE(f.view->readoutFontPixels(), 40);
        QCOMPARE(f.view->depthLabel()->x(), 30);
        f.view->changeFontSize(QStringLiteral("Huge"));
        QCOMPARE(f.view->readoutFontPixels(), 40);
        QVERIFY(f.window.unitButtonPos.y() > f.view->infoLabel()->y() + f.view->y());
    }

    void longPressRaisesTheBrightness()
    {
        ViewFixture f;
        QSignalSpy pressed(f.view, &SingleES_TransducerRuntimeWidget::echogramPressed);
        // Released before the event loop runs: a wait here could outlast the
        // hold time on a loaded machine and turn the short press into a long one.
        QTest::mousePress(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        QTest::mouseRelease(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        QTest::qWait(1600);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.first().first().toInt(), 0);
        QCOMPARE(f.window.brightnessRequests, 0);
        QTest::mousePress(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        QTRY_COMPARE_WITH_TIMEOUT(f.window.brightnessRequests, 1, 3000);
        QTest::mouseRelease(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    }

private:
    static SingleES_TransducerRuntimeWidget* view(ViewFixture& f) { return f.view; }
};

ES_TEST_DISPLAY(EchogramViewTest)
#include "echogramviewtest.moc"
