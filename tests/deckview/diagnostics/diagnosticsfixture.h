/*
 * Shared helpers for the diagnostics tests. Short accessors reach into the singleton settings tree
 * through ESDataClass::instance(), and a reset returns the values the tests change to their
 * starting state. A filter picks texts out of a spy on outgoing commands, and a Fixture builds the
 * diagnostics screen with the password page and the shared dialog. Each test constructs one
 * Fixture. Its constructor resets the settings before building widgets and its destructor resets
 * them again after deleting the screen, so each test starts from the same values whatever ran
 * before it.
 */
#pragma once

#include "../widgets/testmainscreen.h"

#include "binding/modelinterfacecontainer.h"
#include "diagnostics/esdiagnosticssetupscreen.h"
#include "nmea/signalemitter.h"
#include "screens/setupscreens.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/maintenancepassword.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/noiseselftestresults.h"
#include "settings/serializableclass.h"
#include "settings/snrcalibrationsetup.h"
#include "widgets/passwordwidget.h"

#include <QSignalSpy>
#include <QStackedWidget>

namespace DiagnosticsTest {

// Each accessor asks the singleton for the pointer on every call rather than keeping it.
inline ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}
inline ESDiagnosticsSetup* diagnostics()
{
    return setup()->getDiagnosticsSetup();
}
inline ESTestScreenSetup* testScreen()
{
    return setup()->getTestScreenSetup();
}
// Any channel number other than 2, including 0 or 3, yields the first transducer's setup.
inline EsTransducerSetup* transducer(int channel)
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    return channel == 2 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}
inline NoiseSelfTestContainer* noise()
{
    return setup()->getNoiseSelfTest();
}
// Channel 1 selects the channel 1 results and any other number selects channel 2; low chooses the
// low-frequency result and false the high one.
inline NoiseSelfTestResults* noiseResult(int channel, bool low)
{
    if (channel == 1)
        return low ? noise()->getNoiseTestResultsCh1FreqLow() : noise()->getNoiseTestResultsCh1FreqHigh();
    return low ? noise()->getNoiseTestResultsCh2FreqLow() : noise()->getNoiseTestResultsCh2FreqHigh();
}

// The values these tests change, back at their factory state: the settings
// tree lives as long as the test program.
inline void resetSettings()
{
    ESTestScreenSetup* test = testScreen();
    test->setPingingSequence(0);
    test->setCh1SinglePing(0);
    test->setCh2SinglePing(0);
    test->setCh1PingingOn(0);
    test->setPingingFrequency(0);
    test->setSensorMute(1);
    diagnostics()->setNoiseSelfTest(0);
    diagnostics()->setSimulateDepth(0);
    diagnostics()->setTestAlarm(0);
    diagnostics()->setBottomDetectionKalmanFilter(0);
    setup()->getSnrCalibSetup()->setStatus(0);
    // Channel 1 goes back to position 0 and channel 2 to position 4; both get low and high
    // frequency set to 1, and all four noise results return to the untested text with status 1.
    for (int channel : {1, 2}) {
        transducer(channel)->setPosition(channel == 1 ? 0 : 4);
        transducer(channel)->setSensorFrequencyLow(1);
        transducer(channel)->setSensorFrequencyHigh(1);
        for (bool low : {true, false}) {
            noiseResult(channel, low)->setTestDateTime(QStringLiteral("Not_Tested"));
            noiseResult(channel, low)->setTestStatus(1);
        }
    }
    // Lets any queued reactions to these setter calls run before the caller goes on.
    QCoreApplication::processEvents();
}

// The single-property texts sent to the junction box that name a property.
inline QStringList sentNaming(const QSignalSpy& sent, const QString& property)
{
    QStringList lines;
    // Each spy entry is the argument list of one emission, and only the first argument, the text,
    // is read. The match is a substring test, so counting SinglePing would also count lines naming
    // Ch1SinglePing.
    for (const QList<QVariant>& arguments : sent) {
        const QString line = arguments.at(0).toString();
        if (line.contains(property))
            lines.append(line);
    }
    return lines;
}

// The diagnostics page on a stand-in main screen with the shared dialog and
// the password page, its buttons bound to their settings by name.
struct Fixture
{
    TestMainScreen main;
    PasswordWidget* password = nullptr;
    ESDiagnosticsSetupScreen* screen = nullptr;

    // The settings are reset before any widget exists. The password page and dialog are registered
    // with ModelInterfaceContainer before the screen is created, and the buttons are bound only
    // after the screen exists because the binding call is given it.
    Fixture()
    {
        resetSettings();
        password = new PasswordWidget(&main);
        // Covers the full 800 by 480 window, while the screen sits below a 32-pixel strip at y 32
        // with height 448.
        password->setGeometry(0, 0, 800, 480);
        password->hide();
        password->setVerifier([](const QString& typed) {
            return MaintenancePassword::matches(setup()->getKX40Setup()->getMaintenancePasswordHash(), typed);
        });
        ModelInterfaceContainer::instance()->setPasswordWidget(password);
        ModelInterfaceContainer::instance()->setDialog(main.getCustomDialog());
        screen = new ESDiagnosticsSetupScreen(&main);
        screen->setGeometry(0, 32, 800, 448);
        screen->setCustomDialog(main.getCustomDialog());
        SetupScreens::setButtonPointersForSetupPropertyInfos(screen);
        // Raised after the screen is created, so the dialog and then the password page stack above
        // it, with the password page on top.
        main.getCustomDialog()->raise();
        password->raise();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    ~Fixture()
    {
        // Ends any login so the next test starts logged out, and unregisters the password page, a
        // child of main that is destroyed with it.
        password->endLogin();
        ModelInterfaceContainer::instance()->setPasswordWidget(nullptr);
        // main, the screen's parent, is destroyed only after this body runs, so the screen is
        // deleted first and the reset runs without it.
        delete screen;
        resetSettings();
    }

    // Searches all descendants of the screen by object name and yields nullptr when none matches.
    QPushButton* button(const QString& name) const { return screen->findChild<QPushButton*>(name); }
    CustomDialog* dialog() { return main.getCustomDialog(); }
    // The tests number the stack pages 0 simulation, 1 sensor, 2 pinging, 3 auto functions and 4
    // advanced.
    int page() const { return screen->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(); }
    void openPage(const char* navigationButton) { WidgetTest::touch(button(QString::fromLatin1(navigationButton))); }
    // The maintenance login, given on the password page.
    void logIn()
    {
        // Shown directly, so the typing goes to the page without first pressing a guarded button.
        password->show();
        WidgetTest::typePassword(password, QStringLiteral("quintal"));
        WidgetTest::pressPasswordEnter(password);
    }
};

} // namespace DiagnosticsTest
