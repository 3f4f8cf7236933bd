/*
 * Exercises the echo scope widget the way the diagnostics screen hosts it, plus its axis scaler.
 * ScopeFixture resets the shared settings singletons, builds the widget under a TestMainScreen and
 * wires the Y-range setting back into it. Tests feed raw images through setDataBuffer, force
 * redraws with updateImage, and then read back the information texts, depth text, peak index and
 * button labels. Several tests change shared setup values, and some put them back before returning
 * because the singletons outlive each test.
 */
#include "testregistry.h"

#include "../widgets/testmainscreen.h"
#include "scopeimages.h"

#include "binding/setupenuminterface.h"
#include "diagnostics/echoscopewidget.h"
#include "diagnostics/scalecalculator.h"
#include "nmea/signalemitter.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eslocalsetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/snrcalibrationsetup.h"
#include "widgets/extendedruntimescreenbutton.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <limits>

using namespace ScopeImages;

namespace {

ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

ESOtherLocalSettings* localSettings()
{
    return ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings();
}

EsTransducerSetup* transducer(int channel)
{
    // Channel 1 maps to the second transducer setup and every other value, including 0, maps to
    // the first.
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    return channel == 1 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

int rangeIndexOf(float metres)
{
    // Searches only the first 40 enum indexes and compares floats exactly, so the metres passed
    // must equal the calculator's value; -1 comes back when nothing matches.
    for (int index = 0; index < 40; ++index) {
        if (RangeValueFromEnumCalculator::instance()->getValueInMeters(index, ScalesDepth_Meters) == metres)
            return index;
    }
    return -1;
}

// The scope as the diagnostics screen hosts it: a full-screen child, laid
// out and shown, fed through its image slots.
struct ScopeFixture
{
    // The settings live in singletons that outlive each test, so every fixture puts them back to
    // one baseline: a 20 mV Y range, sensor channel 0, no simulated depth, SNR status 0, and both
    // transducers at 100 m with software gain 1.
    ScopeFixture()
    {
        localSettings()->setScopeRangeY(20.0);
        setup()->getTestScreenSetup()->setSensorChannelNumber(0);
        setup()->getDiagnosticsSetup()->setSimulateDepth(0);
        setup()->getSnrCalibSetup()->setStatus(0);
        for (int channel : {0, 1}) {
            transducer(channel)->setRange(rangeIndexOf(100));
            transducer(channel)->setSoftwareGain(1);
        }
        // The window is the parent, so the widget is deleted with the window when the fixture goes
        // out of scope.
        scope = new EchoScopeWidget(&window);
        scope->resize(800, 480);
        scope->initializeButtonAndLabelGeomtries();
        // This carries setting changes into the widget; automaticSignalRange depends on it to see
        // displayedRange follow the stored range.
        QObject::connect(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged, scope,
                         &EchoScopeWidget::setDisplayed_Y_range);
        window.show();
        scope->show();
    }

    ExtendedRuntimeScreenButton* button(const char* name) const
    {
        // findChild returns null for an unknown name, and valueOf and press dereference the result
        // without a check.
        return scope->findChild<ExtendedRuntimeScreenButton*>(QLatin1String(name));
    }
    // The shown text without its italics markup.
    QString valueOf(const char* name) const
    {
        // For example, "<i>20 mV</i>" becomes "20 mV"; every tag is stripped, not only italics.
        return button(name)->valueLabel()->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }
    // Emits the release signal directly, so a press does not depend on the button's geometry or
    // visibility.
    void press(const char* name) const { emit button(name)->buttonReleased(); }

    void feed(const std::vector<int>& values, int channel = 0, Header header = Header(),
              const QString& point = pointText(50, 20.0, 0, 12.0, 0, 500, 100))
    {
        scope->setDataBuffer(rawImage(header, values), point, channel);
    }

    TestMainScreen window;
    EchoScopeWidget* scope = nullptr;
};

std::vector<int> flat(int value)
{
    // 2500 samples is the full image length that shorter images are padded to.
    return std::vector<int>(2500, value);
}

} // namespace

// The echo scope: its axis scaler, the images it is fed and the guards
// against images and settings it cannot scale.
class EchoScopeTest : public QObject
{
    Q_OBJECT
private slots:
    void niceScales_data()
    {
        QTest::addColumn<float>("max");
        QTest::addColumn<float>("range");
        QTest::addColumn<float>("spacing");
        QTest::addColumn<float>("niceMax");
        QTest::addColumn<int>("decimals");
        // A 1.234 maximum gets a 2.0 range, 0.2 ticks, a 1.4 top and one decimal.
        QTest::newRow("1.234 mV") << 1.234f << 2.0f << 0.2f << 1.4f << 1;
        // 19.9955 is 1015 counts at 0.0197 mV a count, so the default range gets whole 2 mV ticks
        // up to 20.
        QTest::newRow("the 20 mV default") << 19.9955f << 20.0f << 2.0f << 20.0f << 0;
        QTest::newRow("an empty span has no scale") << 0.0f << 0.0f << 0.0f << 0.0f << 0;
    }
    void niceScales()
    {
        QFETCH(float, max);
        QFETCH(float, range);
        QFETCH(float, spacing);
        QFETCH(float, niceMax);
        ScaleCalculator calculator(0, max);
        // Comparing in rounded thousandths absorbs float noise; for example, 0.2f becomes 200 on
        // both sides.
        QCOMPARE(qRound(calculator.range() * 1000), qRound(range * 1000));
        QCOMPARE(qRound(calculator.tickSpacing() * 1000), qRound(spacing * 1000));
        QCOMPARE(qRound(calculator.niceMax() * 1000), qRound(niceMax * 1000));
        QTEST(calculator.decimals(), "decimals");
        QCOMPARE(calculator.niceMin(), 0.0f);
    }

    // 20 mV make 1015 counts; the axis tops out at 20 mV.
    void defaultSignalRange()
    {
        ScopeFixture f;
        // 1015 counts × 0.0197 mV = 19.9955 mV, which the button rounds to 20 mV.
        QCOMPARE(f.scope->displayedRange(), 1015);
        QCOMPARE(f.scope->amplitudeTop(), 1015u);
        QCOMPARE(f.valueOf("scope_signal_range_btn"), QString("20 mV"));
        WidgetTest::grabTo(f.scope, "echoscope-empty");
    }

    void headerAndMeasurement()
    {
        ScopeFixture f;
        transducer(1)->setCombinedGain(4);
        transducer(1)->setPowerPercentage(70);
        // The shown power and gain follow the sensor channel setting, so it points at the second
        // transducer here and goes back to 0 at the end.
        setup()->getTestScreenSetup()->setSensorChannelNumber(1);
        Header header;
        header.channelCode = 1001;
        f.feed(echo(500, 800), 1, header);
        f.scope->updateImage();
        const QStringList texts = f.scope->informationTexts();
        QCOMPARE(texts.at(0), QString("50"));   // frequency
        QCOMPARE(texts.at(1), QString("300"));  // pulse width
        QCOMPARE(texts.at(2), QString("70"));   // power of channel 2
        // Combined gain 4 is shown as 5.
        QCOMPARE(texts.at(3), QString("5"));    // gain index + 1
        QCOMPARE(texts.at(6), QString("4"));    // resolution
        QCOMPARE(texts.at(8), QString("5.00")); // 100 / 20 V
        QCOMPARE(texts.at(9), QString("24.00"));
        // Bottom index 500 at 4 cm a sample.
        QCOMPARE(f.scope->depthText(), QString("Depth: 20.00 m"));
        QCOMPARE(f.scope->peakIndex(), 500);
        WidgetTest::grabTo(f.scope, "echoscope-echo");
        setup()->getTestScreenSetup()->setSensorChannelNumber(0);
    }

    // Short images are padded in front to 2500 samples.
    void shortImagesArePaddedInFront()
    {
        ScopeFixture f;
        std::vector<int> values(1000, 70);
        values[100] = 900;
        f.feed(values);
        // 1000 samples get 1500 padded in front, so the spike at 100 lands at 1600.
        QCOMPARE(f.scope->peakIndex(), 1600);
    }

    // Images of the other channel are kept, and shown on a change of channel.
    void otherChannelIsKeptAndSwapped()
    {
        ScopeFixture f;
        f.feed(echo(300, 700), 0);
        f.scope->updateImage();
        std::vector<int> other = flat(80);
        other[1200] = 950;
        Header header;
        header.channelCode = 1000;
        f.feed(other, 1, header);
        // The information texts already show the header fed for channel 1 while channel 0 is still
        // displayed.
        QCOMPARE(f.scope->informationTexts().at(0), QString("200"));
        f.scope->setChannel(1);
        QCOMPARE(f.valueOf("scope_channel_btn"), QString("2"));
        f.scope->updateImage();
        // Each channel keeps its own buffer: channel 1 shows its spike at 1200 and channel 0 still
        // shows 300.
        QCOMPARE(f.scope->peakIndex(), 1200);
        f.scope->setChannel(0);
        f.scope->updateImage();
        QCOMPARE(f.scope->peakIndex(), 300);
    }

    // The first of equal highest samples wins; none before the starting index.
    void peakSearch()
    {
        ScopeFixture f;
        std::vector<int> values = flat(100);
        values[200] = 990;
        values[700] = 800;
        values[900] = 800;
        // The spike at 200 is the highest sample but lies before the starting index 600; 700 and
        // 900 tie at 800, and the earlier one wins.
        f.feed(values, 0, Header(), pointText(50, 20.0, 0, 12.0, 600, 700, 50));
        f.scope->updateImage();
        QCOMPARE(f.scope->peakIndex(), 700);
    }

    // Ranges below 25 m show 100 samples a metre; labels follow the range.
    void displayedSamplesFollowTheRange()
    {
        ScopeFixture f;
        transducer(0)->setRange(rangeIndexOf(10));
        f.scope->updateImage();
        // 10 m × 100 samples a metre = 1000; at 100 m, which is not below 25 m, all 2500 samples
        // are shown.
        QCOMPARE(f.scope->displayedSamples(), 1000);
        transducer(0)->setRange(rangeIndexOf(100));
        f.scope->updateImage();
        QCOMPARE(f.scope->displayedSamples(), 2500);
    }

    // The trimmed mean of the last five peaks sets the range when it lies
    // outside half to nine tenths of the shown range.
    void automaticSignalRange()
    {
        ScopeFixture f;
        f.press("scope_auto_range_btn");
        QCOMPARE(f.valueOf("scope_auto_range_btn"), QString("ON"));
        // Redraws come from here only: the throttle holds back the others.
        f.scope->scheduleImageUpdate();
        // Dropping the lowest (100) and highest (900) leaves (500+520+480)/3 = 500, which is below
        // half the 1015-count range (507.5) and so triggers a change.
        const int peaks[] = {100, 900, 500, 520, 480};
        for (int peak : peaks) {
            std::vector<int> values = flat(50);
            values[1000] = peak;
            f.feed(values);
            f.scope->updateImage();
            // The range holds at 20 mV through the five redraws and changes only when the next
            // image is fed.
            QCOMPARE(localSettings()->getScopeRangeY(), 20.0);
        }
        f.feed(flat(50));
        // The new range of 600 counts × 0.0197 = 11.82 mV, which the button shows rounded as 12
        // mV.
        QCOMPARE(qRound(localSettings()->getScopeRangeY() * 100), 1182);
        QCOMPARE(f.scope->displayedRange(), 600);
        QCOMPARE(f.valueOf("scope_signal_range_btn"), QString("12 mV"));
    }

    // Fault guards: a range of no counts, a header with no resolution and
    // images too short for their header draw nothing wrong.
    void unscalableInputIsSkipped()
    {
        ScopeFixture f;
        // 0.01 mV is less than one 0.0197 mV count, so the amplitude top becomes 0, and the feed
        // and redraw below must cope with it.
        f.scope->setDisplayed_Y_range(0.01);
        QCOMPARE(f.scope->amplitudeTop(), 0u);
        f.feed(echo(500, 800));
        f.scope->updateImage();
        Header noResolution;
        noResolution.resolution = 0;
        f.feed(echo(500, 800), 0, noResolution);
        f.scope->setDisplayed_Y_range(20.0);
        f.feed(echo(500, 800), 0, noResolution);
        f.scope->updateImage();
        // A resolution of 0 puts the bottom at 500 × 0 = 0.00 m.
        QCOMPARE(f.scope->depthText(), QString("Depth: 0.00 m"));
        const QStringList before = f.scope->informationTexts();
        // Buffers of 0, 10 and 40 bytes are too short for any header and must leave the
        // information texts untouched.
        for (int size : {0, 10, 40})
            f.scope->setDataBuffer(QByteArray(size, '\x01'), pointText(1, 1, 1, 1, 1, 1, 1), 0);
        QCOMPARE(f.scope->informationTexts(), before);
        transducer(0)->setSoftwareGain(0);
        f.feed(echo(500, 800));
        f.scope->updateImage();
    }

    // Wheel steps change the range by a tenth, never below 50 counts, and
    // the range is stored a second after the last step.
    // Values from the link beyond any echo land at the plot's edges in every
    // data type; no conversion goes past its type.
    void outOfRangeValuesFromTheLink_data()
    {
        QTest::addColumn<QString>("point");
        const int largest = std::numeric_limits<int>::max();
        const int smallest = std::numeric_limits<int>::min();
        QTest::newRow("largest indexes") << pointText(50, 20.0, largest, 12.0, largest, largest, largest);
        QTest::newRow("most negative indexes") << pointText(50, 20.0, smallest, 12.0, smallest, smallest, smallest);
        QTest::newRow("huge levels") << pointText(largest, 1e300, 100, -1e300, 0, 500, 100);
        QTest::newRow("not a number") << pointText(-5, qQNaN(), 100, qQNaN(), 0, 500, 100);
    }
    void outOfRangeValuesFromTheLink()
    {
        QFETCH(QString, point);
        ScopeFixture f;
        // Runs the feed and redraw once in each of the three data types, switching with the
        // widget's slot called by name.
        for (int type = 0; type < 3; ++type) {
            f.feed(echo(500, 800), 0, Header(), point);
            f.scope->setFilteredDataBuffer(rawImage(Header(), echo(500, 800)), point, 0);
            f.scope->updateImage();
            QMetaObject::invokeMethod(f.scope, "changeDataTypeClicked");
        }
        QVERIFY(!f.scope->image().isNull());
        // "-/-" is the placeholder that appears when no image has been taken.
        QVERIFY(!f.scope->informationTexts().contains(QStringLiteral("-/-")));
    }

    // Each wheel step shrinks the range by a tenth and never goes below 50 counts; the range is
    // stored about a second after the last step.
    void wheelKeepsAMinimumAndStores()
    {
        ScopeFixture f;
        // A delta of -120 is one notch down; after 60 notches, 1015 × 0.9^60 is far below 50, so
        // the floor of 50 counts decides the result.
        for (int step = 0; step < 60; ++step) {
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(f.scope, &wheel);
        }
        QCOMPARE(f.scope->displayedRange(), 50);
        // Polls for up to 5 s because the store is delayed; the expected value is 50 × 0.0197 =
        // 0.985 mV.
        QTRY_COMPARE_WITH_TIMEOUT(qRound(localSettings()->getScopeRangeY() * 1000), qRound(50 * 0.0197f * 1000), 5000);
    }

    void optionGroupsCycle()
    {
        ScopeFixture f;
        const auto shown = [&f](const char* name) { return f.button(name)->isVisible(); };
        QVERIFY(shown("scope_signal_range_btn"));
        QVERIFY(!shown("scope_range_btn"));
        QVERIFY(!shown("scope_calibrate_btn"));
        // Each press moves to the next group: the signal group shown at start, then None,
        // Transducer, SNR and Display.
        f.press("scope_show_options_btn");
        QCOMPARE(f.valueOf("scope_show_options_btn"), QString("None"));
        QVERIFY(!shown("scope_signal_range_btn"));
        f.press("scope_show_options_btn");
        QCOMPARE(f.valueOf("scope_show_options_btn"), QString("Transducer"));
        QVERIFY(shown("scope_range_btn"));
        QVERIFY(shown("scope_blanking_btn"));
        // With the low frequency set and the high one cleared, the SNR group offers the high-SNR
        // button; setting the high frequency hides it at once.
        transducer(0)->setSensorFrequencyLow(1);
        transducer(0)->setSensorFrequencyHigh(0);
        f.press("scope_show_options_btn");
        QCOMPARE(f.valueOf("scope_show_options_btn"), QString("SNR"));
        QVERIFY(shown("scope_calibrate_btn"));
        QVERIFY(shown("scope_high_snr_btn"));
        transducer(0)->setSensorFrequencyHigh(1);
        QVERIFY(!shown("scope_high_snr_btn"));
        WidgetTest::grabTo(f.scope, "echoscope-snr-options");
        f.press("scope_show_options_btn");
        QCOMPARE(f.valueOf("scope_show_options_btn"), QString("Display"));
        QVERIFY(shown("scope_data_type_btn"));
        f.press("scope_data_type_btn");
        QCOMPARE(f.valueOf("scope_data_type_btn"), QString("Filtered"));
    }

    // Calibrate SNR sends the one-shot command only while no calibration runs
    // and with the maintenance login.
    void calibrateOnlyWhileWaiting()
    {
        ScopeFixture f;
        SnrCalibrationSetup* calibration = setup()->getSnrCalibSetup();
        // Counts every line sent to the junction box.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // Without the maintenance login the press sends nothing.
        f.press("scope_calibrate_btn");
        QCOMPARE(sent.count(), 0);
        SetupEnumInterface::instance()->login();
        // Status 3 is a running calibration, so the press is refused even while logged in.
        calibration->setStatus(3);
        f.press("scope_calibrate_btn");
        QCOMPARE(sent.count(), 0);
        calibration->setStatus(0);
        f.press("scope_calibrate_btn");
        SetupEnumInterface::instance()->logout();
        // Logging out before the check does not affect the line already sent.
        QCOMPARE(sent.count(), 1);
        QVERIFY(sent.first().at(0).toString().endsWith(QLatin1String("InitCalib=1")));
        // InitCalib drops back to 0 after it is sent, which makes it a one-shot command.
        QCOMPARE(calibration->getInitCalib(), 0);
    }

    // A simulated echo is marked as such wherever its depth is shown.
    void simulatedDepthIsMarked()
    {
        ScopeFixture f;
        // Any non-zero simulate setting would mark the depth; the setting is put back to 0
        // afterwards because it is shared.
        setup()->getDiagnosticsSetup()->setSimulateDepth(2);
        f.feed(echo(500, 800));
        f.scope->updateImage();
        QVERIFY(f.scope->depthText().endsWith(QLatin1String("(SIMULATED)")));
        WidgetTest::grabTo(f.scope, "echoscope-simulated");
        setup()->getDiagnosticsSetup()->setSimulateDepth(0);
    }

    // Hidden or paused, the scope takes no images; it reports its showing.
    void visibilityAndPause()
    {
        // The spy is created before the fixture so that the open line sent when the scope is shown
        // is captured.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        ScopeFixture f;
        // These spies start after the scope is shown, so they record only the hide.
        QSignalSpy displayed(f.scope, &EchoScopeWidget::scopeDisplayed);
        QSignalSpy back(f.scope, &EchoScopeWidget::goBack);
        QCOMPARE(setup()->getTestScreenSetup()->getScopeScreenOpen(), 1);
        // The junction box sends the raw echo only while it knows the scope is open.
        const auto openSent = [&sent] {
            QStringList values;
            for (const QList<QVariant>& text : sent)
                if (text.at(0).toString().contains(QLatin1String(",ScopeScreenOpen=")))
                    values << text.at(0).toString().section(QLatin1Char('='), -1);
            return values;
        };
        QCOMPARE(openSent(), QStringList({"1"}));
        f.press("scope_receive_btn");
        QCOMPARE(f.valueOf("scope_receive_btn"), QString("Pause"));
        f.feed(echo(400, 800));
        // While paused the fed image is dropped, so the frequency text keeps its placeholder.
        QCOMPARE(f.scope->informationTexts().at(0), QString("-/-"));
        f.press("scope_receive_btn");
        // Hiding resumes nothing: it reports scopeDisplayed(false), asks to go back, and clears
        // the open flag, which is sent as "0".
        f.scope->hide();
        QCOMPARE(displayed.count(), 1);
        QCOMPARE(displayed.first().at(0).toBool(), false);
        QCOMPARE(back.count(), 1);
        QCOMPARE(setup()->getTestScreenSetup()->getScopeScreenOpen(), 0);
        QCOMPARE(openSent(), QStringList({"1", "0"}));
        f.feed(echo(400, 800));
        // Once hidden, the scope takes no images even though the pause was lifted before it was
        // hidden.
        QCOMPARE(f.scope->informationTexts().at(0), QString("-/-"));
    }
};

ES_TEST_DISPLAY(EchoScopeTest)
#include "echoscopetest.moc"
