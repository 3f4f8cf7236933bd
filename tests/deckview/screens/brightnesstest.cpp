/*
 * Tests the main screen's brightness on a fresh fixture screen per test. setBrightness drives the
 * backlight value the fixture records, the brightnessChanged signal, and a dark overlay whose
 * alpha rises as brightness falls below 50. Further tests cover the alarm minimum of 20 steps and
 * the shared percentage BrightnessScale derives from the 0 to 255 steps. Others cover the runtime
 * slider and its buttons with the dimming preset letters. The last cover standby, where a cover
 * over the whole screen shows a slider on a short touch and wakes the system on a hold.
 */
#include "mainscreenfixture.h"
#include "testregistry.h"

#include "screens/brightnessscale.h"
#include "screens/runtimescreens.h"
#include "settings/eslocalsetup.h"
#include "settings/localdimmingsetupcontainer.h"
#include "settings/remotedimmingsetup.h"
#include "setup/brightnesssliderwrapper.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSlider>

// The main screen's brightness: backlight plus the dark overlay for the
// lowest part of the range, the alarm minimum, and the standby cover.
class BrightnessTest : public QObject
{
    Q_OBJECT
private:
    // Built in init and destroyed in cleanup, so each test starts on a new screen showing its
    // runtime side.
    MainScreenFixture f;

    QString overlayStyle() const { return f.child("brightness_widget")->styleSheet(); }
    QWidget* sliderPanel() const { return f.child("standby_dimming_slider_holder"); }
    // The brightness carried by the last brightnessChanged emission.
    int applied(const QSignalSpy& spy) const { return spy.last().at(0).toInt(); }
    RemoteDimmingSetup* dimming() const { return ESDataClass::instance()->getESLocalSetup()->getDimmingSetup(); }
    template<typename T>
    T* runtimeControl(const char* name) const
    {
        return f.screen->runtimeScreens()->findChild<T*>(QLatin1String(name));
    }
    void enterStandby()
    {
        f.screen->systemOperationModeChanged_goToStandby(true);
        // The standby hold is cut to 30 ms so that a hold completes within the tests' waits.
        f.timer("standby_hold_timer")->setInterval(30);
    }

private slots:
    void init() { f.build(); }
    void cleanup() { f.destroy(); }

    void overlayDarkensBelowFifty_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("alpha");
        // The rows fit alpha = (50 − brightness) × 4.2, truncated: 20 gives 126, and 49 gives 4.2,
        // which truncates to 4. From 50 up the overlay is clear.
        QTest::newRow("0") << 0 << 210;
        QTest::newRow("20") << 20 << 126;
        QTest::newRow("49") << 49 << 4;
        QTest::newRow("50") << 50 << 0;
        QTest::newRow("255") << 255 << 0;
    }
    void overlayDarkensBelowFifty()
    {
        QFETCH(int, brightness);
        QFETCH(int, alpha);
        // The setup side is shown first because the runtime side lifts 0 and 1 to 2.
        f.showSetupSide();
        QSignalSpy changed(f.screen, &BaseScreen::brightnessChanged);
        f.screen->setBrightness(brightness, false);
        QCOMPARE(f.screen->overlayAlpha(), alpha);
        QCOMPARE(applied(changed), brightness);
        QCOMPARE(f.dimming.brightness(), brightness);
        // The sheet is checked only for a dark overlay; how it is cleared is the next test.
        if (alpha > 0)
            QCOMPARE(overlayStyle(), QStringLiteral("background-color : rgba(0, 0, 0, %1);").arg(alpha));
    }

    // The runtime slider follows a brightness set elsewhere and keeps it
    // within its range: shown, it lifts 0 and 1 to its minimum 2.
    void runtimeSideLiftsTheLowestBrightnessToItsMinimum_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
    }
    void runtimeSideLiftsTheLowestBrightnessToItsMinimum()
    {
        QFETCH(int, brightness);
        f.screen->setBrightness(brightness, false);
        QCOMPARE(f.screen->getBrightness(), 2.0);
        // 201 is the overlay for brightness 2: (50 − 2) × 4.2 = 201.6, truncated.
        QCOMPARE(f.screen->overlayAlpha(), 201);
        QCOMPARE(f.dimming.brightness(), 2);
    }

    void overlayClearedOnceWhenRisingPastFortyNine()
    {
        f.screen->setBrightness(30, false);
        f.screen->setBrightness(60, false);
        // Rising past 49 writes a clear overlay once. A later 100 leaves a foreign sheet in place,
        // so the sheet is not rewritten while brightness stays above 49.
        QCOMPARE(overlayStyle(), QStringLiteral("background-color : rgba(0, 0, 0, 0);"));
        f.child("brightness_widget")->setStyleSheet(QStringLiteral("untouched"));
        f.screen->setBrightness(100, false);
        QCOMPARE(overlayStyle(), QStringLiteral("untouched"));
    }

    void alertKeepsTheAlarmMinimum()
    {
        QSignalSpy changed(f.screen, &BaseScreen::brightnessChanged);
        f.screen->setBrightness(10, false);
        // The alert lifts 10 to the alarm minimum 20, with the overlay that belongs to 20.
        f.screen->adjustBrightnessToAlarmState(true);
        QCOMPARE(applied(changed), 20);
        QCOMPARE(f.screen->overlayAlpha(), 126);
        // During the alert a lower setting is remembered but not applied, and it comes back when
        // the alert ends.
        f.screen->setBrightness(5, false);
        QCOMPARE(applied(changed), 20);
        f.screen->adjustBrightnessToAlarmState(false);
        QCOMPARE(applied(changed), 5);
    }

    // The published percentage, applied back, is never below the alarm level.
    void manualRaiseToAlarmLevelPublishesTheSharedPercentage()
    {
        QSignalSpy raised(f.screen, &BaseScreen::brightnessManuallyChangedToAlarmLevel);
        f.screen->setBrightness(5, false);
        // From 5 the screen goes to 20 steps and publishes 8 percent, exactly once.
        f.screen->increaseBrightnessToAlarmLevelManually();
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.first().at(0).toInt(), 8);
        QVERIFY(BrightnessScale::stepsFromPercent(8) >= 20);
        QCOMPARE(f.screen->getBrightness(), 20.0);
        // Already at the alarm level, a second call publishes nothing.
        f.screen->increaseBrightnessToAlarmLevelManually();
        QCOMPARE(raised.count(), 1);
    }

    void sharedPercentageRule_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("lowerLimitPercent");
        QTest::newRow("alarm level") << 20 << 8 << 8;
        QTest::newRow("half") << 128 << 50 << 50;
        // 21 steps show as 8 percent, but the lower limit is 9, which keeps the percentage from
        // falling below the steps when it is applied back.
        QTest::newRow("rounded down") << 21 << 8 << 9;
        QTest::newRow("full") << 255 << 100 << 100;
        QTest::newRow("off") << 0 << 0 << 0;
    }
    void sharedPercentageRule()
    {
        QFETCH(int, steps);
        QFETCH(int, percent);
        QFETCH(int, lowerLimitPercent);
        QCOMPARE(BrightnessScale::percentFromSteps(steps), percent);
        QCOMPARE(BrightnessScale::percentNotBelow(steps), lowerLimitPercent);
        // 99 percent maps to 253 steps.
        QCOMPARE(BrightnessScale::stepsFromPercent(99), 253);
    }

    // The runtime page's buttons step the brightness by one, within the
    // slider's range; on release the preset letters follow the brightness,
    // and the percentage is published once the slider has hidden itself.
    void runtimeButtonsStepTheBrightness_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("percentage");
        // 206 lies above the twilight preset 129 and gives D, while 6, the night preset, gives N.
        QTest::newRow("up into day") << "brightness_inc_button" << 205 << 206 << "D" << 80;
        QTest::newRow("down into night") << "brightness_red_button" << 7 << 6 << "N" << 2;
        // At 2, the slider's minimum, a step down stays at 2.
        QTest::newRow("down at the slider's minimum") << "brightness_red_button" << 2 << 2 << "N" << 1;
    }
    void runtimeButtonsStepTheBrightness()
    {
        QFETCH(QString, button);
        QFETCH(int, start);
        QFETCH(int, brightness);
        QFETCH(QString, letter);
        QFETCH(int, percentage);
        // The presets as a new unit has them: night 6, twilight 129.
        ESDataClass::instance()->getESLocalSetup()->getDimmingSetupContainer()->setPresetDefaultValues();
        f.screen->setBrightness(start, false);
        // The letter O and 50 percent are set first, so the changes made on release can be seen.
        dimming()->setDimmingPreset(QStringLiteral("O"));
        dimming()->setColorPalette(QStringLiteral("O"));
        dimming()->setCurrentBrightnessPercentage(50);
        auto* wrapper = f.screen->runtimeScreens()->brightnessSliderWrapper();
        // A 10 ms inactivity time lets the slider hide within QTRY's wait.
        wrapper->findChild<QTimer*>(QStringLiteral("brightness_no_activity_timer"))->setInterval(10);
        auto* pressed = runtimeControl<QPushButton>(qPrintable(button));
        // The press alone steps the brightness by one and shows the slider.
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, pressed->rect().center());
        QCOMPARE(f.screen->getBrightness(), double(brightness));
        QCOMPARE(f.dimming.brightness(), brightness);
        QVERIFY(runtimeControl<QSlider>("brightness_slider")->isVisible());
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, pressed->rect().center());
        QCOMPARE(dimming()->getDimmingPreset(), letter);
        QCOMPARE(dimming()->getColorPalette(), letter);
        QTRY_VERIFY(!runtimeControl<QSlider>("brightness_slider")->isVisible());
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), percentage);
    }

    // A brightness set elsewhere (a remote dimming command, the alarm
    // minimum) shows on the runtime slider.
    void brightnessFromElsewhereShowsOnTheRuntimeSlider()
    {
        auto* slider = runtimeControl<QSlider>("brightness_slider");
        // The slider stays hidden until a brightness is set.
        QVERIFY(!slider->isVisible());
        f.screen->setBrightness(60, false);
        QVERIFY(slider->isVisible());
        QCOMPARE(slider->value(), 60);
        // 60 of the 255 steps shows as 23%.
        QCOMPARE(runtimeControl<QLabel>("brightness_value_label")->text(), QStringLiteral("23%"));
    }

    void standbyCoverOnceWithStandbyBrightness()
    {
        QSignalSpy changed(f.screen, &BaseScreen::brightnessChanged);
        f.screen->setBrightness(10, false);
        f.screen->adjustBrightnessToAlarmState(true);
        enterStandby();
        QPushButton* cover = f.screen->standbyCover();
        QVERIFY(cover && cover->isVisible());
        QCOMPARE(cover->text(), QStringLiteral("STANDBY\n(press and hold\nto activate)"));
        QCOMPARE(cover->size(), f.screen->size());
        // Entering standby during the alert applies 13 steps.
        QCOMPARE(applied(changed), 13);
        // An alert's end or start leaves the standby brightness alone.
        f.screen->adjustBrightnessToAlarmState(false);
        f.screen->adjustBrightnessToAlarmState(true);
        QCOMPARE(applied(changed), 13);
        f.screen->systemOperationModeChanged_goToStandby(true);
        // A second standby call keeps the one cover it already has.
        QCOMPARE(f.screen->findChildren<QPushButton*>(QStringLiteral("standby_button")).size(), 1);
        QCOMPARE(f.screen->standbyCover(), cover);
        f.screen->systemOperationModeChanged_goToStandby(false);
        // Leaving standby with the alert still on brings back the alarm minimum of 20.
        QCOMPARE(applied(changed), 20);
        QVERIFY(!f.screen->isInStandby());
        // Ends the alert for later tests.
        f.screen->adjustBrightnessToAlarmState(false);
    }

    void shortTouchShowsSliderAndNeverWakes()
    {
        QSignalSpy wake(f.screen, &BaseScreen::systemWakeUpSignal);
        // Standby from the setup side's start page: the runtime slider is
        // hidden, so the standby slider can reach 0.
        f.showSetupSide();
        enterStandby();
        // With the runtime slider hidden, nothing lifts 0 to 2.
        f.screen->setBrightness(0, false);
        QCOMPARE(f.screen->getBrightness(), 0.0);
        QPushButton* cover = f.screen->standbyCover();
        emit cover->pressed();
        emit cover->released();
        QVERIFY(sliderPanel()->isVisible());
        // The short touch shows the standby slider and lifts the brightness to 8 steps, shown as
        // 3%.
        QCOMPARE(f.screen->getBrightness(), 8.0);
        QCOMPARE(f.child<QLabel>("brightness_value_label")->text(), QStringLiteral("3%"));
        // Held past the time with the slider shown: nothing.
        QTest::qWait(100);
        QCOMPARE(wake.count(), 0);
    }

    void holdWakesAndTheCoverGoesAfterwards()
    {
        enterStandby();
        QSignalSpy wake(f.screen, &BaseScreen::systemWakeUpSignal);
        // The system core answers the wake-up at once, from inside the
        // cover's own signal.
        connect(f.screen, &BaseScreen::systemWakeUpSignal, f.screen,
                [this] { f.screen->systemOperationModeChanged_goToStandby(false); });
        QPointer<QPushButton> cover = f.screen->standbyCover();
        emit cover->pressed();
        // The 30 ms hold runs out while pressed and wakes the system, and the connected slot
        // leaves standby at once.
        QTRY_COMPARE(wake.count(), 1);
        QVERIFY(!f.screen->isInStandby());
        // QTRY waits for the cover to be destroyed, at which point the QPointer turns null.
        QTRY_VERIFY(cover.isNull());
        QVERIFY(!sliderPanel()->isVisible());
        // After waking, the brightness is 128 steps.
        QCOMPARE(f.screen->getBrightness(), 128.0);
    }

    // A release after the hold time wakes as well (the slider stayed hidden).
    void releaseAfterHoldWakes()
    {
        enterStandby();
        QSignalSpy wake(f.screen, &BaseScreen::systemWakeUpSignal);
        // The long interval keeps the timer from firing, and stopping it after the press leaves
        // the release alone to wake the system.
        f.timer("standby_hold_timer")->setInterval(100000);
        emit f.screen->standbyCover()->pressed();
        f.timer("standby_hold_timer")->stop();
        emit f.screen->standbyCover()->released();
        QCOMPARE(wake.count(), 1);
    }
};

// Registers the class with the display test runner; the moc include is needed for the Q_OBJECT
// class in this .cpp.
ES_TEST_DISPLAY(BrightnessTest)
#include "brightnesstest.moc"
