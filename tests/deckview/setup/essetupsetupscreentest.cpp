/*
 * Tests the echo-sounder setup page in two Qt Test classes that share one base case. Before each
 * case the base writes known values into SetupTree and builds the fixture's main window and page.
 * After each case it destroys them and clears the position name additions left on the shared
 * property infos. ESSetupSetupScreenTest taps buttons by object name and checks page changes,
 * titles, row geometry and vessel pictures. ESSetupRulesTest changes settings through SetupTree or
 * the enum infos and reads back which row buttons are enabled and which style sheet they carry.
 */
#include "essetupfixture.h"
#include "testregistry.h"

#include "settings/esoptionssetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducersetup.h"
#include "setup/transducerselectwidget.h"
#include "setup/vesselpicture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaProperty>

using namespace EsSetupTest;

namespace {
// Style sheet expected on a row button the page has disabled. It is compared as an exact string,
// so every space and newline must match what the page sets.
const char* const DisabledLook =
    "QPushButton{\nbackground-color:rgb(109, 109, 109);\nborder: transparent;\ncolor:rgb(200, 200, 200);\n\n}\n\n"
    "QPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n";
// Counterpart for an enabled row: it differs from DisabledLook only in background, border and text
// colour, and the pressed rule is identical.
const char* const EnabledLook =
    "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder: 1px solid rgb(82, 255, 96);\ncolor:rgb(0, 0, 0);\n\n}\n\n"
    "QPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n";
// Transducer rows whose enabled state depends on the part number. partNumberChoosesTheSensorRows
// checks every entry for one transducer, so each name needs a button under transducerButton.
const char* const SensorRows[] = {"SensorFrequencyHigh", "SensorFrequencyLow", "MaxPowerPercentage", "MaxRange",
                                  "SwitchToLowFreqBelowRange"};

// Builds a row button's object name; for example ("MaxRange", 2) gives
// "es_st_MaxRange_TransducerSetup2_btn".
QString transducerButton(const char* property, int transducer)
{
    return QStringLiteral("es_st_%1_TransducerSetup%2_btn").arg(QLatin1String(property)).arg(transducer);
}

// The positions' names stay on the shared infos after a screen is gone.
void clearNameAdditions()
{
    // The name additions are set per property info of this tree, keyed by property name and the
    // transducer setup's object name.
    SetupDataInfo* tree = ESDataInfoClass::instance()->getSetupInfo();
    for (int transducer : {1, 2}) {
        EsTransducerSetup* setup = SetupTree::transducer(transducer);
        const QMetaObject* meta = setup->metaObject();
        // Starting at propertyOffset visits only the properties declared by the transducer setup's
        // own class, not those inherited from QObject.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            if (SetupPropertyInfo* info = tree->getSetupPropertyInfo(QLatin1String(meta->property(i).name()),
                                                                     setup->objectName()))
                info->setNameAddition(QString());
        }
    }
}

// A value as the junction box reports it: always a change.
void reportPartNumber(int transducer, int index)
{
    // Index 0 is preceded by 3 and any other index by 0, so the two calls always write different
    // values; for index 5 the writes are 0, then 5.
    SetupTree::transducer(transducer)->setPartNumber(index == 0 ? 3 : 0);
    SetupTree::transducer(transducer)->setPartNumber(index);
}
} // namespace

// A fresh main window with the echo-sounder setup page for every case, over
// settings put back to a known state.
class ESSetupScreenCase : public QObject
{
    Q_OBJECT
protected:
    // Built in init and destroyed in cleanup, so no window or page survives from one case to the
    // next.
    EsSetupFixture f;

private slots:
    // The values are written before f.build(), so the page is built from them: speed of sound 0,
    // switching on depth 1, sensor channel 0, both part numbers 3, transducer 1 at position 0 with
    // approved primary 0, and transducer 2 at position 1 with approved primary 1.
    void init()
    {
        ESOptionsSetup* options = SetupTree::options();
        options->setSpeedOfSound(0);
        options->setSwitchChannelBasedOnDepth(1);
        SetupTree::testScreen()->setSensorChannelNumber(0);
        for (int transducer : {1, 2}) {
            SetupTree::transducer(transducer)->setPosition(transducer == 1 ? 0 : 1);
            SetupTree::transducer(transducer)->setPartNumber(3);
            SetupTree::transducer(transducer)->setApprovedPrimary(transducer == 1 ? 0 : 1);
        }
        f.build();
    }
    void cleanup()
    {
        f.destroy();
        // The screen is destroyed first; the name additions outlive it and are cleared after it.
        clearNameAdditions();
    }
};

// The echo-sounder setup page: its three pages and the config button, the
// rows and their windows.
class ESSetupSetupScreenTest : public ESSetupScreenCase
{
    Q_OBJECT
private slots:
    // The config button leads back from the main and transducer pages, and
    // only from there.
    void configButtonReturnsToTheNavigationPage()
    {
        // The title spy keeps every title the screen emits, and last() is read after each tap; the
        // config spy counts clicks that the page takes over from the main window.
        QSignalSpy titles(f.screen, &ESSetupSetupScreen::signalRightTitleLabelText);
        QSignalSpy config(f.main.screen, &BaseScreen::configButtonClicked);
        f.tap(QStringLiteral("main_setup_btn"));
        // Page indexes as these checks show them: 0 is the navigation page, 1 the main setup page
        // and 2 the transducer page.
        QCOMPARE(f.page(), 1);
        QCOMPARE(titles.last().at(0).toString(), QStringLiteral("General Setup"));
        MainScreenFixture::tap(f.main.button("config_button"));
        QCOMPARE(config.count(), 1);
        QCOMPARE(f.page(), 0);
        QCOMPARE(titles.last().at(0).toString(), QStringLiteral("ES Setup"));

        f.tap(QStringLiteral("transducer_setup_btn"));
        QCOMPARE(f.page(), 2);
        QCOMPARE(titles.last().at(0).toString(), QStringLiteral("Transducer Setup"));
        MainScreenFixture::tap(f.main.button("config_button"));
        QCOMPARE(f.page(), 0);
        QCOMPARE(config.count(), 2);

        // Given back: its normal action again, no signal.
        MainScreenFixture::tap(f.main.button("config_button"));
        QCOMPARE(config.count(), 2);
        QCOMPARE(f.page(), 0);
    }

    // The channel stored before the page opens is a zero-based index that equals both the stack
    // index and the checked navigation button's number minus one.
    void transducerPageOpensAtTheCurrentChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("checked");
        QTest::newRow("channel 1") << 0 << "transducer_1_navigation_btn";
        QTest::newRow("channel 2") << 1 << "transducer_2_navigation_btn";
    }
    void transducerPageOpensAtTheCurrentChannel()
    {
        QFETCH(int, channel);
        QFETCH(QString, checked);
        // Written before the tap, so the transducer page opens at this stored channel rather than
        // at one it remembers.
        SetupTree::testScreen()->setSensorChannelNumber(channel);
        f.tap(QStringLiteral("transducer_setup_btn"));
        QCOMPARE(f.screen->transducerStack()->currentIndex(), channel);
        QVERIFY(f.button(checked)->isChecked());
        f.tap(QStringLiteral("transducer_1_navigation_btn"));
        QCOMPARE(f.screen->transducerStack()->currentIndex(), 0);
        f.tap(QStringLiteral("transducer_2_navigation_btn"));
        QCOMPARE(f.screen->transducerStack()->currentIndex(), 1);
        // Connector labels count from one while stack indexes count from zero, so connector "1"
        // selects index 0.
        f.screen->connectorSelected(QStringLiteral("1"));
        QCOMPARE(f.screen->transducerStack()->currentIndex(), 0);
        WidgetTest::grabTo(f.screen, QStringLiteral("es_setup_transducer_page"));
        // Leaves the page on the navigation page so the config button is handed back before
        // cleanup.
        MainScreenFixture::tap(f.main.button("config_button"));
    }

    // A transducer picked on the connector plan (behind the password) shows
    // its own settings beside the plan.
    void pickedTransducerShowsItsSettings()
    {
        f.tap(QStringLiteral("transducer_setup_btn"));
        QCOMPARE(f.screen->transducerStack()->currentIndex(), 0);
        // Connectors are picked only after logging in, because the connector plan sits behind the
        // password.
        f.logIn();
        const TransducerSelectWidget* plan = f.screen->holderWidget();
        // Finds a connector by its visible text and returns nullptr when no connector has it; the
        // QVERIFY below catches that case.
        const auto labelled = [plan](const QString& label) -> QAbstractButton* {
            for (QAbstractButton* connector : plan->connectors()) {
                if (connector->text() == label)
                    return connector;
            }
            return nullptr;
        };
        QAbstractButton* second = labelled(QStringLiteral("2"));
        QAbstractButton* first = labelled(QStringLiteral("1"));
        QVERIFY(second && first);

        WidgetTest::touch(second);
        QCOMPARE(f.screen->transducerStack()->currentIndex(), 1);
        QVERIFY(f.button(QStringLiteral("transducer_2_navigation_btn"))->isChecked());
        // Each connector is touched twice, and the second touch always comes before moving on; the
        // stack index is checked only after the first touch.
        WidgetTest::touch(second);
        WidgetTest::touch(first);
        QCOMPARE(f.screen->transducerStack()->currentIndex(), 0);
        QVERIFY(f.button(QStringLiteral("transducer_1_navigation_btn"))->isChecked());
        WidgetTest::touch(first);
        MainScreenFixture::tap(f.main.button("config_button"));
    }

    // Options rows are named label_a_N and sit at row N-1; transducer rows are named label_bT_N,
    // with T as the transducer number. The last options row, a status row, has a button name
    // ending in _s.
    void rowsStandInOrder_data()
    {
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("first") << "label_a_1" << 0 << "Auto Functions" << "es_st_AutoFunctions_OptionsSetup_btn";
        QTest::newRow("speed") << "label_a_4" << 3 << "Current Speed \nof Sound"
                               << "es_st_CurrentSpeedOfSound_OptionsSetup_btn";
        QTest::newRow("form text") << "label_a_11" << 10 << "Pinging\nMultiplexed"
                                   << "es_st_PingingMultiplexed_TestScreenSetup_btn";
        QTest::newRow("restore") << "label_a_13" << 12 << "Restore Setup" << "SetupRestore_btn";
        QTest::newRow("last") << "label_a_16" << 15 << "Switch to Shallow\nWater at Range"
                              << "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn";
        QTest::newRow("status") << "label_a_17" << 16 << "Transceiver \nHardware Version"
                                << "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s";
        QTest::newRow("transducer 1") << "label_b1_1" << 0 << "Position" << "es_st_Position_TransducerSetup1_btn";
        QTest::newRow("transducer 2") << "label_b2_9" << 8 << "Switch to Low \nFreq Below Range"
                                      << "es_st_SwitchToLowFreqBelowRange_TransducerSetup2_btn";
    }
    void rowsStandInOrder()
    {
        QFETCH(QString, labelName);
        QFETCH(int, row);
        QFETCH(QString, buttonName);
        QLabel* label = f.screen->findChild<QLabel*>(labelName);
        QVERIFY(label);
        QTEST(label->text(), "text");
        // Rows are 64 px high and labels are 291 px wide at x 0, so row 3 spans y 192 to 256.
        QCOMPARE(label->geometry(), QRect(0, row * 64, 291, 64));
        // Even rows use the darker grey and odd rows the lighter one; row 3 gets rgb(206, 206,
        // 206).
        QCOMPARE(label->styleSheet(), row % 2 == 0 ? QStringLiteral("background-color:rgb(149, 149, 149);")
                                                   : QStringLiteral("background-color:rgb(206, 206, 206);"));
        QPushButton* button = f.button(buttonName);
        QVERIFY(button);
        // Each button shares its label's parent and sits at x 165, 11 px below the row's top, at
        // 100×40; in row 3 that is y 203.
        QCOMPARE(button->parentWidget(), label->parentWidget());
        QCOMPARE(button->geometry(), QRect(165, row * 64 + 11, 100, 40));
    }

    // The options area holds 17 rows, the last at row 16. The transducer area, page B's group box
    // and the transducer stack each hold 9 rows, the last at row 8.
    void rowWindowsShowSeventeenAndNineRows()
    {
        auto height = [this](const char* name) { return f.screen->findChild<QWidget*>(QLatin1String(name))->height(); };
        QCOMPARE(height("scrollAreaWidgetContents_2"), 17 * 64);
        QCOMPARE(height("scrollAreaWidgetContents_3"), 9 * 64);
        QCOMPARE(height("grpBox_page_b"), 9 * 64);
        QCOMPARE(height("transducerStack"), 9 * 64);
    }

    void rowsDisabledFromTheStart()
    {
        for (const char* name : {"es_st_Acoustics_OptionsSetup_btn", "es_st_SpeedOfSound_OptionsSetup_btn",
                                 "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s",
                                 "es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s",
                                 "es_st_TransceiverSerialNumber_OptionsSetup_btn_s"}) {
            // QVERIFY2 prints the button name on failure, so the failing row can be seen in the
            // output.
            QVERIFY2(!f.button(QLatin1String(name))->isEnabled(), name);
            QCOMPARE(f.button(QLatin1String(name))->styleSheet(), QLatin1String(DisabledLook));
        }
    }

    void vesselPicturesFollowTheVesselType()
    {
        // The path is built under the application directory as images/vessel_<type>_side.png and
        // uses native separators.
        QCOMPARE(VesselPicture::filePath(QStringLiteral("Tanker"), QLatin1String(VesselPicture::SideView)),
                 QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                          + QStringLiteral("/images/vessel_Tanker_side.png")));
        auto* plan = f.screen->findChild<QLabel*>(QStringLiteral("boat_plan_image_label"));
        auto* side = f.screen->findChild<QLabel*>(QStringLiteral("boat_side_image_label"));
        f.tap(QStringLiteral("main_setup_btn"));
        for (int vessel : {0, 1, 2, 3}) {
            // Each vessel index is preceded by a different one, so every setVesselImage(vessel) is
            // a change; vessel 3 is preceded by 0.
            SetupTree::options()->setVesselImage((vessel + 1) % 4);
            SetupTree::options()->setVesselImage(vessel);
            // Plan and side pictures are checked at 411×171, and the connector plan's boat picture
            // at 431×421, for each of the four vessel types.
            QCOMPARE(plan->pixmap(Qt::ReturnByValue).size(), QSize(411, 171));
            QCOMPARE(side->pixmap(Qt::ReturnByValue).size(), QSize(411, 171));
            QCOMPARE(f.screen->holderWidget()->boatImageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(431, 421));
            WidgetTest::grabTo(f.screen, QStringLiteral("es_setup_main_page_%1").arg(vessel));
        }
        VesselPicture::showIn(plan, QStringLiteral("Yacht"), QLatin1String(VesselPicture::PlanView));
        // Loading the Yacht plan view leaves the label with a null pixmap.
        QVERIFY(plan->pixmap(Qt::ReturnByValue).isNull());
        MainScreenFixture::tap(f.main.button("config_button"));
        WidgetTest::grabTo(f.screen, QStringLiteral("es_setup_navigation_page"));
    }
};

// The rules between the settings of the echo-sounder setup page.
class ESSetupRulesTest : public ESSetupScreenCase
{
    Q_OBJECT
private slots:
    // Rows named in "enabled" must be enabled with EnabledLook, and every other SensorRows row
    // must be disabled with DisabledLook.
    void partNumberChoosesTheSensorRows_data()
    {
        QTest::addColumn<int>("transducer");
        QTest::addColumn<int>("partNumber");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("TDA200") << 1 << 0 << QStringList();
        QTest::newRow("TDB50200") << 1 << 5 << QStringList{"SwitchToLowFreqBelowRange"};
        QTest::newRow("Other_200") << 2 << 7 << QStringList{"MaxPowerPercentage", "MaxRange"};
        QTest::newRow("Other_50") << 1 << 8 << QStringList{"MaxPowerPercentage", "MaxRange"};
        QTest::newRow("TDC6027") << 2 << 6 << QStringList();
    }
    void partNumberChoosesTheSensorRows()
    {
        QFETCH(int, transducer);
        QFETCH(int, partNumber);
        QFETCH(QStringList, enabled);
        // Init left both part numbers at 3, and reportPartNumber always writes a changed value
        // before the final one.
        reportPartNumber(transducer, partNumber);
        for (const char* property : SensorRows) {
            QPushButton* button = f.button(transducerButton(property, transducer));
            const bool on = enabled.contains(QLatin1String(property));
            QCOMPARE(button->isEnabled(), on);
            QCOMPARE(button->styleSheet(), QLatin1String(on ? EnabledLook : DisabledLook));
        }
        // The other transducer's rows are not touched.
        QVERIFY(f.button(transducerButton("MaxRange", 3 - transducer))->isEnabled());
    }

    // One transducer is the approved primary, from whichever side it changes.
    void approvedPrimaryStaysExclusive()
    {
        // Logs in before the enum infos are changed.
        f.logIn();
        EnumPropertyInfo* first = setupEnum(QStringLiteral("ApprovedPrimary"), QStringLiteral("TransducerSetup1"));
        EnumPropertyInfo* second = setupEnum(QStringLiteral("ApprovedPrimary"), QStringLiteral("TransducerSetup2"));
        // Each change on one side sets the other side to the opposite value, so exactly one shows
        // "Yes".
        second->setCurrentEnumInCurrentUnit(QStringLiteral("Yes"));
        QCOMPARE(first->getCurrentEnumInCurrentUnit(), QStringLiteral("No"));
        first->setCurrentEnumInCurrentUnit(QStringLiteral("Yes"));
        QCOMPARE(second->getCurrentEnumInCurrentUnit(), QStringLiteral("No"));
        first->setCurrentEnumInCurrentUnit(QStringLiteral("No"));
        QCOMPARE(second->getCurrentEnumInCurrentUnit(), QStringLiteral("Yes"));
        // The stored values show that "Yes" corresponds to 0 and "No" to 1: transducer 2 ends at
        // "Yes" with 0, and transducer 1 at "No" with 1.
        QCOMPARE(SetupTree::transducer(2)->getApprovedPrimary(), 0);
        QCOMPARE(SetupTree::transducer(1)->getApprovedPrimary(), 1);
    }

    void firstTransducerIsAlwaysConnected()
    {
        EnumPropertyInfo* position = setupEnum(QStringLiteral("Position"), QStringLiteral("TransducerSetup1"));
        // Index 4 is the only invalid position for transducer 1.
        QCOMPARE(position->getListOfInvalidIndexes(), QList<int>{4});
        f.logIn();
        SetupTree::transducer(1)->setPosition(3);
        // From position 3 the next index would be 4, which is invalid, so the value wraps to 0.
        position->goToNextEnum(true);
        QCOMPARE(SetupTree::transducer(1)->getPosition(), 0);
    }

    // Runtime page B follows transducer 2; its settings carry its position.
    void secondTransducerPositionDrivesPageAndNames()
    {
        EnumPropertyInfo* showPage = localEnum(QStringLiteral("ShowPage"), QStringLiteral("RuntimeScreenSetupB"));
        // Transducer 2 at position 4 turns runtime page B off, and at position 2 turns it on.
        // Position 2 also adds "Port" to the names of its settings, which cleanup clears again.
        SetupTree::transducer(2)->setPosition(4);
        QCOMPARE(showPage->getCurrentEnumInCurrentUnit(), QStringLiteral("off"));
        SetupTree::transducer(2)->setPosition(2);
        QCOMPARE(showPage->getCurrentEnumInCurrentUnit(), QStringLiteral("ON"));
        SetupDataInfo* tree = ESDataInfoClass::instance()->getSetupInfo();
        QCOMPARE(tree->getSetupPropertyInfo(QStringLiteral("Draft"), QStringLiteral("TransducerSetup2"))->getNameAddition(),
                 QStringLiteral("Port"));
        QVERIFY(tree->getSetupPropertyInfo(QStringLiteral("Draft"), QStringLiteral("TransducerSetup2"))
                    ->getNameToDisplay()
                    .contains(QLatin1String("Port")));
    }

    void speedOfSoundRules()
    {
        QPushButton* current = f.button(QStringLiteral("es_st_CurrentSpeedOfSound_OptionsSetup_btn"));
        QPushButton* choice = f.button(QStringLiteral("es_st_SpeedOfSound_OptionsSetup_btn"));
        // Speed of sound 2 enables the current-speed row with EnabledLook, and 0 disables it; the
        // speed choice row stays disabled in both cases.
        SetupTree::options()->setSpeedOfSound(2);
        QVERIFY(current->isEnabled());
        QCOMPARE(current->styleSheet(), QLatin1String(EnabledLook));
        QVERIFY(!choice->isEnabled());
        SetupTree::options()->setSpeedOfSound(0);
        QVERIFY(!current->isEnabled());
        QVERIFY(!choice->isEnabled());
    }

    void channelSwitchingRules()
    {
        QPushButton* deep = f.button(QStringLiteral("es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn"));
        QPushButton* shallow = f.button(QStringLiteral("es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn"));
        // Switching on depth disables both range rows, and turning it off enables them; it ends at
        // 1, as init set it.
        SetupTree::options()->setSwitchChannelBasedOnDepth(1);
        QVERIFY(!deep->isEnabled());
        QVERIFY(!shallow->isEnabled());
        SetupTree::options()->setSwitchChannelBasedOnDepth(0);
        QVERIFY(deep->isEnabled());
        QVERIFY(shallow->isEnabled());
        SetupTree::options()->setSwitchChannelBasedOnDepth(1);
    }
};

// Registers both classes with the test registry. The moc include is needed because the Q_OBJECT
// classes are declared in this .cpp file.
ES_TEST_DISPLAY(ESSetupSetupScreenTest)
ES_TEST_DISPLAY(ESSetupRulesTest)
#include "essetupsetupscreentest.moc"
