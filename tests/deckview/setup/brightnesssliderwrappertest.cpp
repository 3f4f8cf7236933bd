/*
 * Qt Test cases that build a BrightnessSliderWrapper over a slider, two buttons and a label on the
 * main window, in one of three kinds, and check stepping, hiding when idle, publishing the
 * percentage and preset switching. init saves the remote dimming preset, palette and percentage
 * and the three preset brightnesses before the fixture is built. cleanup destroys the fixture and
 * then writes those values back, so every test starts from the same settings. Each test calls
 * buildControls itself because the kind differs per test. Idle time is simulated by calling
 * noActivityTimout directly, except in the standby case, which waits on the wrapper's own timer.
 */
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"
#include "testregistry.h"

#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/localdimmingsetup.h"
#include "settings/localdimmingsetupcontainer.h"
#include "settings/remotedimmingsetup.h"
#include "setup/brightnesssliderwrapper.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>

// The brightness control: held buttons repeat with growing steps, the
// controls hide after a while, the runtime one publishes the percentage and
// follows the dimming preset whose brightness matches.
class BrightnessSliderWrapperTest : public QObject
{
    Q_OBJECT
private:
    // Selects the wrapper's constructor flags in buildControls: Permanent sets the fifth argument,
    // Standby the last, and Runtime sets neither but gets a slider minimum of 2 and shows the
    // slider on every value change.
    enum Kind { Runtime, Standby, Permanent };

    MainScreenFixture f;
    QWidget* holder = nullptr;
    QSlider* slider = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    QLabel* label = nullptr;
    BrightnessSliderWrapper* wrapper = nullptr;
    QString savedPreset;
    QString savedPalette;
    int savedPercentage = 0;
    // Brightness of the Off, Night and Twilight presets, in the order presets() returns them, put
    // back by cleanup.
    int savedPresetBrightness[3] = {};

    static ESLocalSetup* local() { return ESDataClass::instance()->getESLocalSetup(); }
    static RemoteDimmingSetup* dimming() { return local()->getDimmingSetup(); }
    // Index 0 is Off, 1 Night and 2 Twilight; the tests rely on this order when they set preset
    // brightnesses by index.
    static QList<LocalDimmingSetup*> presets()
    {
        LocalDimmingSetupContainer* all = local()->getDimmingSetupContainer();
        return {all->getOffDimmingSetup(), all->getNightDimmingSetup(), all->getTwilightDimmingSetup()};
    }
    // Reads the brightness the screen actually applied, truncated to int, so tests check the
    // effect on the screen rather than only the slider.
    int brightness() const { return int(f.screen->getBrightness()); }

    // The controls as a form holds them, on the main window.
    void buildControls(Kind kind)
    {
        holder = new QWidget(f.screen);
        holder->setGeometry(600, 20, 110, 420);
        holder->setStyleSheet(QStringLiteral("background-color: rgb(60, 60, 60); color: white;"));
        label = new QLabel(holder);
        label->setGeometry(5, 5, 95, 40);
        up = new QPushButton(QStringLiteral("+"), holder);
        up->setGeometry(10, 50, 90, 60);
        slider = new QSlider(Qt::Vertical, holder);
        slider->setGeometry(30, 115, 50, 230);
        // Only the runtime slider stops at 2; runtimeSliderNeverGoesBelowTwo depends on this
        // range. The other kinds go down to 0.
        slider->setRange(kind == Runtime ? 2 : 0, 255);
        slider->setPageStep(5);
        // Starts at 128, which the label shows as 50%.
        slider->setValue(128);
        down = new QPushButton(QStringLiteral("-"), holder);
        down->setGeometry(10, 350, 90, 60);
        // Constructor arguments: slider, up button, down button, label, the permanent flag, the
        // parent, and the standby flag.
        wrapper = new BrightnessSliderWrapper(slider, up, down, label, kind == Permanent, holder, kind == Standby);
        if (kind == Runtime)
            wrapper->setShowSliderOnValueChange(true);
        holder->show();
        holder->raise();
    }
    void idleTicks(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            wrapper->noActivityTimout();
    }
    // Found by object name; if the wrapper names its timer differently this returns null and the
    // test dereferences it.
    QTimer* repeatTimer() const { return wrapper->findChild<QTimer*>(QStringLiteral("brightness_repeat_timer")); }

private slots:
    void init()
    {
        savedPreset = dimming()->getDimmingPreset();
        savedPalette = dimming()->getColorPalette();
        savedPercentage = dimming()->getCurrentBrightnessPercentage();
        for (int i = 0; i < 3; ++i)
            savedPresetBrightness[i] = presets().at(i)->getBrightness();
        f.build();
    }
    void cleanup()
    {
        f.destroy();
        dimming()->setDimmingPreset(savedPreset);
        dimming()->setColorPalette(savedPalette);
        dimming()->setCurrentBrightnessPercentage(savedPercentage);
        for (int i = 0; i < 3; ++i)
            presets().at(i)->setBrightness(savedPresetBrightness[i]);
    }

    void heldButtonStepsFasterUpToTheEnd()
    {
        buildControls(Runtime);
        f.screen->setBrightness(100, false);
        // A press applies one step at once (100 to 101) and starts the repeat timer at 400 ms.
        QTest::mousePress(up, Qt::LeftButton);
        QCOMPARE(brightness(), 101);
        QCOMPARE(repeatTimer()->interval(), 400);
        QVERIFY(repeatTimer()->isActive());
        QList<int> steps;
        for (int i = 0; i < 5; ++i) {
            // Steps are called directly instead of waiting on the timer. The increment grows by
            // one per repeat until it reaches 5 (101 +2 = 103, +3 = 106, +4 = 110, +5 = 115, +5 =
            // 120), and the interval has dropped to 70 ms.
            wrapper->increaseBrightnessStep();
            steps.append(brightness());
        }
        QCOMPARE(steps, QList<int>({103, 106, 110, 115, 120}));
        QCOMPARE(repeatTimer()->interval(), 70);
        // Forty further steps of 5 overshoot, and the value clamps at 255 on the screen, on the
        // slider and on the label.
        for (int i = 0; i < 40; ++i)
            wrapper->increaseBrightnessStep();
        QCOMPARE(brightness(), 255);
        QCOMPARE(slider->value(), 255);
        QCOMPARE(label->text(), QStringLiteral("100%"));
        // Releasing stops the timer, returns the interval to 400 ms and resets the step size.
        QTest::mouseRelease(up, Qt::LeftButton);
        QVERIFY(!repeatTimer()->isActive());
        QCOMPARE(repeatTimer()->interval(), 400);
        // After the release one press is one step again.
        WidgetTest::touch(down);
        QCOMPARE(brightness(), 254);
        WidgetTest::grabTo(f.screen, QStringLiteral("brightness_slider_runtime"));
    }

    // The runtime slider stops at its own minimum, also for a value set elsewhere.
    void runtimeSliderNeverGoesBelowTwo()
    {
        buildControls(Runtime);
        // Starting from 3, the first touch goes to 2 and the second stays there.
        f.screen->setBrightness(3, false);
        WidgetTest::touch(down);
        WidgetTest::touch(down);
        QCOMPARE(brightness(), 2);
        f.screen->setBrightness(128, false);
        QCOMPARE(slider->value(), 128);
        // A value of 0 set on the screen is raised to the slider's minimum, and the screen follows
        // the slider back to 2.
        f.screen->setBrightness(0, false);
        QCOMPARE(slider->value(), 2);
        QCOMPARE(brightness(), 2);
        QVERIFY(slider->isVisible());
    }

    void labelShowsTheRoundedPercentage_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 128 << "50%";
        QTest::newRow("full") << 255 << "100%";
        // Percent is value / 255 rounded: 128 gives 50.2, so 50; 20 gives 7.84, so 8.
        QTest::newRow("rounded up") << 20 << "8%";
    }
    void labelShowsTheRoundedPercentage()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        buildControls(Permanent);
        wrapper->setBrightnessValue(value, false, false);
        QCOMPARE(label->text(), text);
    }

    void idleRuntimeSliderHidesAndPublishes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("published");
        QTest::newRow("half") << 128 << 50;
        // The setting admits 0 to 99 %: full brightness is published as 99.
        QTest::newRow("full") << 255 << 99;
    }
    void idleRuntimeSliderHidesAndPublishes()
    {
        QFETCH(int, value);
        QFETCH(int, published);
        buildControls(Runtime);
        QSignalSpy hidden(wrapper, &BrightnessSliderWrapper::sliderHidden);
        wrapper->setBrightnessValue(value, false, true);
        QVERIFY(slider->isVisible());
        // Sets 1 as a marker, so the test can see whether the wrapper has published a percentage
        // yet.
        dimming()->setCurrentBrightnessPercentage(1);
        // Seven ticks keep the slider shown and publish nothing. The eighth hides the slider and
        // label and publishes. The runtime kind never emits sliderHidden.
        idleTicks(7);
        QVERIFY(slider->isVisible());
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), 1);
        idleTicks(1);
        QVERIFY(!slider->isVisible());
        QVERIFY(!label->isVisible());
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), published);
        QCOMPARE(hidden.count(), 0);
    }

    void idleStandbySliderReportsInstead()
    {
        buildControls(Standby);
        QSignalSpy hidden(wrapper, &BrightnessSliderWrapper::sliderHidden);
        dimming()->setCurrentBrightnessPercentage(1);
        // Sets the preset to D as a marker; the standby wrapper must leave both the preset and the
        // percentage alone.
        dimming()->setDimmingPreset(QStringLiteral("D"));
        wrapper->showSlider();
        // Real timer: waits up to 10 s for sliderHidden to fire once.
        QTRY_COMPARE_WITH_TIMEOUT(hidden.count(), 1, 10000);
        QVERIFY(!slider->isVisible());
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), 1);
        QCOMPARE(dimming()->getDimmingPreset(), QStringLiteral("D"));
    }

    void presetLetterFollowsTheBrightness_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("letter");
        QTest::newRow("off") << 0 << "O";
        QTest::newRow("night") << 40 << "N";
        QTest::newRow("twilight below") << 100 << "K";
        QTest::newRow("twilight") << 120 << "K";
        // With presets at Off 0, Night 40 and Twilight 120, every row picks the first preset whose
        // brightness is at least the value, and D above all of them (100 gives K, 121 gives D).
        QTest::newRow("day") << 121 << "D";
    }
    void presetLetterFollowsTheBrightness()
    {
        QFETCH(int, value);
        QFETCH(QString, letter);
        presets().at(0)->setBrightness(0);
        presets().at(1)->setBrightness(40);
        presets().at(2)->setBrightness(120);
        buildControls(Standby);
        // Starts from U so that every row changes the letter and DimmingPresetChanged fires
        // exactly once. Preset and palette both take the matched letter.
        dimming()->setDimmingPreset(QStringLiteral("U"));
        dimming()->setColorPalette(QStringLiteral("U"));
        QSignalSpy presetChanged(dimming(), &RemoteDimmingSetup::DimmingPresetChanged);
        wrapper->updateColorSchemeToMatchBrightness(value);
        QCOMPARE(dimming()->getDimmingPreset(), letter);
        QCOMPARE(dimming()->getColorPalette(), letter);
        QCOMPARE(presetChanged.count(), 1);
    }

    // Only the runtime slider switches presets, on release and while idle.
    void releaseSwitchesPresetOnTheRuntimeSliderOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("letter");
        QTest::newRow("runtime") << int(Runtime) << "N";
        QTest::newRow("standby") << int(Standby) << "D";
        QTest::newRow("permanent") << int(Permanent) << "D";
    }
    void releaseSwitchesPresetOnTheRuntimeSliderOnly()
    {
        QFETCH(int, kind);
        QFETCH(QString, letter);
        presets().at(1)->setBrightness(40);
        buildControls(Kind(kind));
        dimming()->setDimmingPreset(QStringLiteral("D"));
        // One touch from 31 gives 30, which lies at or below Night's 40. Only the runtime wrapper
        // then switches from D to N.
        f.screen->setBrightness(31, false);
        WidgetTest::touch(down);
        QCOMPARE(brightness(), 30);
        QCOMPARE(dimming()->getDimmingPreset(), letter);
    }

    void forcedEqualValueIsAppliedAgain()
    {
        buildControls(Runtime);
        f.screen->setBrightness(128, false);
        QCOMPARE(slider->value(), 128);
        QSignalSpy applied(f.screen, &BaseScreen::brightnessChanged);
        QSignalSpy reported(wrapper, &BrightnessSliderWrapper::valueChanged);
        // Without force, an equal value is still reported through valueChanged but is not applied
        // to the screen. With force, it is applied again.
        wrapper->setBrightnessValue(128, false, true);
        QCOMPARE(applied.count(), 0);
        QCOMPARE(reported.count(), 1);
        wrapper->setBrightnessValue(128, true, true);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(reported.count(), 2);
    }

    // The presets editor's slider never hides and may ask for the alarm floor.
    void permanentSliderStaysAndAppliesTheAlarmFloor()
    {
        buildControls(Permanent);
        // The permanent kind creates no idle timer, so it can never hide.
        QVERIFY(!wrapper->findChild<QTimer*>(QStringLiteral("brightness_no_activity_timer")));
        // With the last flag set, 10 is raised to 20 on the fixture's dimming. Without it, 12
        // passes through unchanged.
        wrapper->setBrightnessValue(10, false, true);
        QCOMPARE(f.dimming.brightness(), 20);
        wrapper->setBrightnessValue(12, false, false);
        QCOMPARE(f.dimming.brightness(), 12);
        QTest::qWait(50);
        QVERIFY(slider->isVisible());
    }
};

ES_TEST_DISPLAY(BrightnessSliderWrapperTest)
#include "brightnesssliderwrappertest.moc"
