/*
 * Tests the diagnostics screen through its bound buttons. They cover page navigation, which
 * buttons are enabled for each pinging state and option, the password guard on maintenance
 * settings and commands, the local frequency toggle, the SNR calibration start condition and the
 * information widgets. Each test builds its own Fixture and spies on SerializableClass::emitter()
 * for the texts sent out. It drives the screen with WidgetTest touches or settings setters, then
 * checks pages, enabled states, property values and how many sent lines name a property. Some
 * tests also save screenshots with WidgetTest::grabTo.
 */
#include "diagnosticsfixture.h"
#include "testregistry.h"

#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setuppropertyinfo.h"
#include "settings/esoptionssetup.h"
#include "widgets/extendedruntimescreenbutton.h"
#include "widgets/informationwidget.h"


#include <QButtonGroup>
#include <QFontMetrics>
#include <QScrollArea>

using namespace DiagnosticsTest;

// The diagnostics page: its navigation, the pinging rules, the maintenance
// password in front of its settings and its commands to the junction box.
class ESDiagnosticsSetupScreenTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the navigation button, the stack index it must show and how many reboot-info
    // requests it sends; only the sensor row sends one.
    void navigationOpensPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rebootInfoRequests");
        QTest::newRow("simulation") << "page_simulation_btn" << 0 << 0;
        QTest::newRow("sensor asks for the reboot hours") << "page_sensor_btn" << 1 << 1;
        QTest::newRow("pinging") << "page_pinging_btn" << 2 << 0;
        QTest::newRow("auto functions") << "page_auto_functions_btn" << 3 << 0;
        QTest::newRow("advanced") << "page_advanced_btn" << 4 << 0;
    }
    void navigationOpensPages()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(int, rebootInfoRequests);
        Fixture f;
        // The spy is created after the fixture, so texts sent while building and resetting are not
        // counted.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        WidgetTest::touch(f.button(button));
        QCOMPARE(f.page(), page);
        QVERIFY(f.button(button)->isChecked());
        QCOMPARE(sentNaming(sent, QStringLiteral("UpdateTransceiverRebootInfo")).size(), rebootInfoRequests);
        // The picture is named after the page index, for example diagnostics_page_1 for the sensor
        // page.
        WidgetTest::grabTo(&f.main, QStringLiteral("diagnostics_page_%1").arg(page));
    }

    void everyOpeningOfTheSensorPageAsksAgain()
    {
        Fixture f;
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        f.openPage("page_sensor_btn");
        f.openPage("page_pinging_btn");
        f.openPage("page_sensor_btn");
        // Two openings of the sensor page with the pinging page in between give two requests, so
        // the request is sent on every opening rather than once.
        QCOMPARE(sentNaming(sent, QStringLiteral("UpdateTransceiverRebootInfo")).size(), 2);
    }

    void unknownNavigationNameOpensAdvancedPage()
    {
        Fixture f;
        QPushButton other;
        other.setObjectName(QStringLiteral("page_other_btn"));
        // Calls the slot directly with a button the screen does not own; a name that matches no
        // page lands on index 4, the advanced page.
        f.screen->navigation_button_clicked(&other);
        QCOMPARE(f.page(), 4);
    }

    // A new showing starts at the simulation page.
    void showingAgainReturnsToSimulationPage()
    {
        Fixture f;
        f.openPage("page_sensor_btn");
        // Hiding and showing again after the sensor page (index 1) was opened must bring back
        // index 0.
        f.screen->hide();
        f.screen->show();
        QCOMPARE(f.page(), 0);
        QVERIFY(f.button(QStringLiteral("page_simulation_btn"))->isChecked());
    }

    void scopeButtonShowsTheScopeAndItsReturnHidesIt()
    {
        Fixture f;
        f.openPage("page_pinging_btn");
        QWidget* scope = f.screen->getScopeWidget();
        QVERIFY(!scope->isVisible());
        // The scope overlay is expected to match the screen's size even while hidden.
        QCOMPARE(scope->size(), f.screen->size());
        WidgetTest::touch(f.button(QStringLiteral("page_scope_btn")));
        QVERIFY(scope->isVisible());
        QCOMPARE(f.page(), 2);
        // goBack is invoked by name through the meta-object; the pinging page stays current
        // underneath both before and after.
        QMetaObject::invokeMethod(scope, "goBack");
        QVERIFY(!scope->isVisible());
        QCOMPARE(f.page(), 2);
    }

    void pingingRules_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("ch1SinglePing");
        QTest::addColumn<int>("ch2SinglePing");
        QTest::addColumn<bool>("sequenceEnabled");
        QTest::addColumn<bool>("singlePingEnabled");
        QTest::addColumn<bool>("pingingOnEnabled");
        // Sequence 0 is continuous and 1 single ping. In single-ping mode, a nonzero single ping
        // on either channel disables the sequence, both single-ping buttons and both pinging-on
        // buttons. In continuous mode the single-ping buttons stay disabled whatever their value.
        QTest::newRow("continuous") << 0 << 0 << 0 << true << false << true;
        QTest::newRow("continuous ignores a single ping") << 0 << 1 << 0 << true << false << true;
        QTest::newRow("single ping") << 1 << 0 << 0 << true << true << false;
        QTest::newRow("ch1 pinging locks") << 1 << 1 << 0 << false << false << false;
        QTest::newRow("ch2 pinging locks") << 1 << 0 << 1 << false << false << false;
    }
    void pingingRules()
    {
        QFETCH(int, sequence);
        QFETCH(int, ch1SinglePing);
        QFETCH(int, ch2SinglePing);
        QFETCH(bool, sequenceEnabled);
        QFETCH(bool, singlePingEnabled);
        QFETCH(bool, pingingOnEnabled);
        Fixture f;
        // As the junction box reports them.
        testScreen()->setPingingSequence(sequence);
        // Zero values are skipped, since resetSettings already left both single pings at 0.
        if (ch1SinglePing)
            testScreen()->setCh1SinglePing(ch1SinglePing);
        if (ch2SinglePing)
            testScreen()->setCh2SinglePing(ch2SinglePing);
        QCOMPARE(f.button("es_st_PingingSequence_TestScreenSetup_btn")->isEnabled(), sequenceEnabled);
        QCOMPARE(f.button("es_st_Ch1SinglePing_TestScreenSetup_btn")->isEnabled(), singlePingEnabled);
        QCOMPARE(f.button("es_st_Ch2SinglePing_TestScreenSetup_btn")->isEnabled(), singlePingEnabled);
        QCOMPARE(f.button("es_st_Ch1PingingOn_TestScreenSetup_btn")->isEnabled(), pingingOnEnabled);
        QCOMPARE(f.button("es_st_Ch2PingingOn_TestScreenSetup_btn")->isEnabled(), pingingOnEnabled);
    }

    void singlePingEndUnlocks()
    {
        Fixture f;
        testScreen()->setPingingSequence(1);
        testScreen()->setCh1SinglePing(1);
        // Returning channel 1 to 0 must re-enable the three buttons that the nonzero value had
        // locked.
        testScreen()->setCh1SinglePing(0);
        QVERIFY(f.button("es_st_PingingSequence_TestScreenSetup_btn")->isEnabled());
        QVERIFY(f.button("es_st_Ch1SinglePing_TestScreenSetup_btn")->isEnabled());
        QVERIFY(f.button("es_st_Ch2SinglePing_TestScreenSetup_btn")->isEnabled());
    }

    void pingDelayOnlyForManualFrequency()
    {
        Fixture f;
        QPushButton* delay = f.button("es_st_PingDelay_TestScreenSetup_btn");
        QVERIFY(delay->isEnabled());
        testScreen()->setPingingFrequency(0);
        QVERIFY(!delay->isEnabled());
        // Frequency 0 disables the delay button and 1 enables it again.
        testScreen()->setPingingFrequency(1);
        QVERIFY(delay->isEnabled());
    }

    void pulseWidthAutoFunctionFollowsAutoFunctions()
    {
        Fixture f;
        ESOptionsSetup* options = setup()->getSetupSetup()->getOptionsSetup();
        // AutoFunctions is not part of resetSettings, so its value is saved here and written back
        // at the end.
        const int before = options->getAutoFunctions();
        QPushButton* pulse = f.button("es_st_PulseWidthAutoFunction_OptionsSetup_btn");
        QVERIFY(pulse->isEnabled());
        options->setAutoFunctions(0);
        QVERIFY(!pulse->isEnabled());
        options->setAutoFunctions(1);
        QVERIFY(pulse->isEnabled());
        options->setAutoFunctions(before);
    }

    void displayOnlySensorButtonsAreDisabled()
    {
        Fixture f;
        // These sensor readings must not be pressable. Output power and the reset counter stay
        // enabled, and restart transceiver starts disabled.
        const QStringList displayOnly{"es_st_SensorChannelNumber_TestScreenSetup_btn",
                                      "es_st_SensorSampleNumber_TransducerSetup1_btn",
                                      "es_st_SensorSampleNumber_TransducerSetup2_btn",
                                      "es_st_SensorSamplingResolution_TransducerSetup1_btn",
                                      "es_st_SensorSamplingResolution_TransducerSetup2_btn",
                                      "es_st_SensorStartingPosition_TransducerSetup1_btn",
                                      "es_st_SensorStartingPosition_TransducerSetup2_btn",
                                      "es_st_SensorUltrasonicSpeed_TransducerSetup1_btn",
                                      "es_st_SensorUltrasonicSpeed_TransducerSetup2_btn"};
        for (const QString& name : displayOnly)
            QVERIFY2(!f.button(name)->isEnabled(), qPrintable(name));
        QVERIFY(f.button("es_st_SensorOutputPower_TransducerSetup1_btn")->isEnabled());
        QVERIFY(f.button("es_st_ResetCounter_TestScreenSetup_btn")->isEnabled());
        QVERIFY(!f.button("es_st_RestartTransceiver_TestScreenSetup_btn")->isEnabled());
    }

    // The maintenance settings ask for the password before they change.
    void maintenanceSettingsAskForThePassword_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("property");
        // Each row names the page to open, the bound button and its property; the property name is
        // also the text searched for in sent lines.
        QTest::newRow("simulate depth") << "page_simulation_btn" << "es_st_SimulateDepth_DiagnosticsSetup_btn"
                                        << "SimulateDepth";
        QTest::newRow("test alarm") << "page_simulation_btn" << "es_st_TestAlarm_DiagnosticsSetup_btn" << "TestAlarm";
        QTest::newRow("channel pinging") << "page_pinging_btn" << "es_st_Ch1PingingOn_TestScreenSetup_btn"
                                         << "Ch1PingingOn";
        QTest::newRow("ping sequence") << "page_pinging_btn" << "es_st_PingingSequence_TestScreenSetup_btn"
                                       << "PingingSequence";
        QTest::newRow("sensor mute") << "page_pinging_btn" << "es_st_SensorMute_TestScreenSetup_btn" << "SensorMute";
        QTest::newRow("detection tuning") << "page_advanced_btn"
                                          << "es_st_BottomDetectionKalmanFilter_DiagnosticsSetup_btn"
                                          << "BottomDetectionKalmanFilter";
    }
    void maintenanceSettingsAskForThePassword()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, property);
        Fixture f;
        f.openPage(page.toLatin1().constData());
        // Buttons whose name contains DiagnosticsSetup read their property from the diagnostics
        // settings; every other row reads from the test-screen settings.
        QObject* owner = button.contains("DiagnosticsSetup") ? static_cast<QObject*>(diagnostics())
                                                              : static_cast<QObject*>(testScreen());
        const QVariant before = owner->property(property.toLatin1().constData());
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);

        // Before login the touch only shows the password page: the value stays as it was and no
        // line naming the property is sent.
        WidgetTest::touch(f.button(button));
        QVERIFY(f.password->isVisible());
        QCOMPARE(owner->property(property.toLatin1().constData()), before);
        QCOMPARE(sentNaming(sent, property).size(), 0);
        WidgetTest::grabTo(&f.main, QStringLiteral("diagnostics_password_") + property);

        // After the correct password the page hides; the second touch then changes the value and
        // sends exactly one line naming it.
        WidgetTest::typePassword(f.password, QStringLiteral("quintal"));
        WidgetTest::pressPasswordEnter(f.password);
        QVERIFY(f.password->isLogged());
        QVERIFY(!f.password->isVisible());
        WidgetTest::touch(f.button(button));
        QVERIFY(owner->property(property.toLatin1().constData()) != before);
        QCOMPARE(sentNaming(sent, property).size(), 1);
    }

    // Commands and settings that change the detection ask for the password
    // like the bound detection settings, wherever they are pressed.
    void maintenanceCommandsAskForThePassword_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("onScope");
        QTest::newRow("noise self-test start") << "btn_NoiseSelfTest" << false;
        QTest::newRow("SNR calibration start") << "btn_SnrCalib" << false;
        // onScope rows open the scope overlay first; their buttons are ExtendedRuntimeScreenButton
        // and are pressed through singleButton().
        QTest::newRow("scope Calibrate SNR") << "scope_calibrate_btn" << true;
        QTest::newRow("scope low-frequency SNR") << "scope_low_snr_btn" << true;
    }
    void maintenanceCommandsAskForThePassword()
    {
        QFETCH(QString, button);
        QFETCH(bool, onScope);
        Fixture f;
        f.openPage("page_pinging_btn");
        if (onScope)
            WidgetTest::touch(f.button(QStringLiteral("page_scope_btn")));
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        const auto press = [&] {
            // When no ExtendedRuntimeScreenButton has that name, findChild yields nullptr and the
            // plain QPushButton lookup is used instead.
            if (auto* scopeButton = f.screen->findChild<ExtendedRuntimeScreenButton*>(button)) {
                WidgetTest::touch(scopeButton->singleButton());
            } else {
                WidgetTest::touch(f.button(button));
            }
        };
        press();
        QVERIFY(f.password->isVisible());
        // Pressed while logged out, the command opens the password page only: no dialog is shown
        // and nothing is sent.
        QVERIFY(!f.dialog()->isVisible());
        QCOMPARE(sent.count(), 0);

        f.logIn();
        press();
        // Once logged in, the same press no longer brings up the password page.
        QVERIFY(!f.password->isVisible());
    }

    void frequencyToggleIsLocal()
    {
        Fixture f;
        f.openPage("page_auto_functions_btn");
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QPushButton* toggle = f.button("es_st_TransducerPartNumber_btn");
        auto* stack = f.screen->findChild<QStackedWidget*>(QStringLiteral("transducerStack"));
        // Each touch flips transducerStack between pageA labelled 200 kHz and pageB labelled 50
        // kHz, and sends nothing.
        QCOMPARE(toggle->text(), QStringLiteral("200 kHz"));
        WidgetTest::touch(toggle);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageB"));
        QCOMPARE(toggle->text(), QStringLiteral("50 kHz"));
        WidgetTest::grabTo(&f.main, QStringLiteral("diagnostics_auto_functions_50k"));
        WidgetTest::touch(toggle);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageA"));
        QCOMPARE(toggle->text(), QStringLiteral("200 kHz"));
        QCOMPARE(sent.count(), 0);
    }

    void snrCalibrationStartsOnlyWhileWaiting_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("commands");
        // Only status 0 sends a command, one line ending InitCalib=1; statuses 1 and 4 send none.
        QTest::newRow("waiting") << 0 << 1;
        QTest::newRow("channel selection") << 1 << 0;
        QTest::newRow("running") << 4 << 0;
    }
    void snrCalibrationStartsOnlyWhileWaiting()
    {
        QFETCH(int, status);
        QFETCH(int, commands);
        Fixture f;
        // Logged in first, so the password page does not take the press.
        f.logIn();
        SnrCalibrationSetup* snr = setup()->getSnrCalibSetup();
        snr->setStatus(status);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        WidgetTest::touch(f.button("btn_SnrCalib"));
        const QStringList lines = sentNaming(sent, QStringLiteral("InitCalib"));
        QCOMPARE(lines.size(), commands);
        if (commands)
            QVERIFY2(lines.first().endsWith(QLatin1String("InitCalib=1")), qPrintable(lines.first()));
        // The command is sent while the stored InitCalib value stays 0.
        QCOMPARE(snr->getInitCalib(), 0);
    }

    void supplyVoltagesOfThisProduct()
    {
        Fixture f;
        auto* voltages = f.screen->findChild<InformationWidget*>(QStringLiteral("info_widget"));
        // All seven supply properties must be listed, and Jb24V must not be.
        for (const char* name : {"Cu24V", "Cu5V", "Cu3V3", "Transceiver5V", "TransceiverPowerSupply", "Transceiver30V",
                                 "TransceiverDCTransmit"})
            QVERIFY2(voltages->containsProperty(QString::fromLatin1(name)), name);
        QVERIFY(!voltages->containsProperty(QStringLiteral("Jb24V")));
    }

    void resultsPopupOpensAndCloses()
    {
        Fixture f;
        QWidget* popup = f.screen->findChild<QWidget*>(QStringLiteral("test_result_widget"));
        QVERIFY(!popup->isVisible());
        WidgetTest::touch(f.button("btn_ShowResults"));
        QVERIFY(popup->isVisible());
        WidgetTest::grabTo(&f.main, QStringLiteral("diagnostics_results_popup"));
        WidgetTest::touch(popup->findChild<QPushButton*>(QStringLiteral("close_btn")));
        QVERIFY(!popup->isVisible());
    }

    // The inherited font clipped the text at both ends.
    void showResultsTextFitsItsButton()
    {
        Fixture f;
        const QPushButton* results = f.button("btn_ShowResults");
        const int border = 2;
        // The text plus a 2-pixel border on each side must fit, so a 100-pixel-wide button allows
        // at most 96 pixels of text.
        QVERIFY(QFontMetrics(results->font()).horizontalAdvance(results->text()) <= results->width() - 2 * border);
    }
};

ES_TEST_DISPLAY(ESDiagnosticsSetupScreenTest)
#include "esdiagnosticssetupscreentest.moc"
