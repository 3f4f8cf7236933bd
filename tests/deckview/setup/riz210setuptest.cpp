/*
 * Tests the display unit's setup screen, built alone or inside the main window fixture. The checks
 * cover page order and titles, row buttons and their enabled state, the echo colour row that
 * follows the dimming editor's preset letter, the mirrored alarm SFI button, and the touch-screen
 * calibration flow. For calibration, initTestCase makes PATH the temporary tool folder alone,
 * writeTool places or removes a stub ts_calibrate there, and StubToolRunner really runs those
 * stubs while recording every call. Setting CalibrateTouchScreen to 1 while the page is shown
 * raises the question, and the dialog answers drive the tool run and the reboot question.
 * screenCommands reduces the recorded calls to the tool and the reboot.
 */
#include "testregistry.h"
#include "recordingcommandrunner.h"
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "settings/cu_r210_setup.h"
#include "settings/esalertsetup.h"
#include "settings/eslocalsetup.h"
#include "settings/esothersettings.h"
#include "settings/essetup.h"
#include "setup/dimmingsetupscreen.h"
#include "setup/riz210setup.h"
#include "system/commandjob.h"
#include "widgets/customdialog.h"
#include "widgets/informationwidget.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Runs the stub programs of one folder for real and records everything.
class StubToolRunner : public RecordingCommandRunner
{
public:
    // Appends a slash so the prefix check in start matches only files inside the folder; "/tmp/x"
    // alone would also match "/tmp/xy/ts_calibrate".
    explicit StubToolRunner(const QString& folder)
        : m_folder(folder + QLatin1Char('/'))
    {
    }
    // Programs outside the stub folder, such as the reboot, go to the recording base unchanged.
    // Programs inside are recorded and then started by the real CommandRunner, so the stub's exit
    // code or failed start reaches the screen.
    CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        if (!program.startsWith(m_folder))
            return RecordingCommandRunner::start(program, arguments, timeoutMs);
        // Recorded before the start, so a stub whose interpreter cannot be found still appears in
        // calls.
        calls.append({program, arguments, false, true, timeoutMs});
        return CommandRunner::start(program, arguments, timeoutMs);
    }

private:
    QString m_folder;
};

// The shared display setup in the data singleton; tests set its CalibrateTouchScreen value to
// trigger the screen.
CU_R210_Setup* displaySetup()
{
    return ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
}

// The screen's dialog texts; comparisons with labelText need them exactly as shown.
const QString CalibrationQuestion = QStringLiteral("Are you sure you want to start touchscreen calibration?");
const QString RebootQuestion = QStringLiteral(
    "System has to be rebooted in order for calibration to have effect. Do you want to reboot now?");

} // namespace

// The display unit's setup screen: its pages and rows, page navigation with
// the config button, the echo colour row, the mirrors, and the touch-screen
// calibration with its reboot question.
class RiZ210SetupTest : public QObject
{
    Q_OBJECT

    // The main window on the display setup's general page.
    struct OnDisplayPage
    {
        // Holds the main window; build fills it, and the destructor or the test destroys it.
        MainScreenFixture f;
        RiZ210Setup* screen = nullptr;
        CustomDialog* dialog = nullptr;
        // Opens the setup menu with the config button, then the display setup entry, then one of
        // its page buttons (by default the general page). The main window's single dialog is kept
        // because both the calibration and reboot questions appear in it.
        void build(const char* page = "cu_setup_setup_btn")
        {
            f.build();
            MainScreenFixture::tap(f.button("config_button"));
            // The menu entry lies below the visible part of the scrolled menu.
            f.button("riz210_setup_screens_btn")->click();
            // Found among the main window's children, so it is null if the menu entry did not
            // create the screen.
            screen = f.screen->findChild<RiZ210Setup*>();
            MainScreenFixture::tap(f.button(page));
            dialog = f.screen->getCustomDialog();
        }
        // A failed check returns early; the main window must still go.
        ~OnDisplayPage()
        {
            // Runs destroy only while the fixture still holds a main window.
            if (f.screen)
                f.destroy();
        }
        // In configButtonReturnsToTheNavigationPage this is 2 while the display setup is open and
        // 0 once the config button has gone back to the setup menu.
        int systemsPage() const { return f.screen->getSetupScreens()->getSystemsStack()->currentIndex(); }
    };

    // PATH as it was before initTestCase; cleanupTestCase puts it back.
    QByteArray m_path;
    // Holds the stub ts_calibrate and becomes the whole PATH during these tests.
    QTemporaryDir m_tools;

    // Removes any earlier stub first, so an empty script leaves no tool at all; this is how the
    // "tool missing" row works.
    void writeTool(const QString& script)
    {
        const QString path = m_tools.filePath(QStringLiteral("ts_calibrate"));
        QFile::remove(path);
        if (script.isEmpty())
            return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        // Without the owner execute bit the file could not be started as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The commands this screen started: the tool and the reboot.
    static QStringList screenCommands(const RecordingCommandRunner& runner)
    {
        // Matching by name ending keeps only the tool and the reboot, whatever other commands the
        // main window starts.
        QStringList programs;
        for (const RecordingCommandRunner::Call& call : runner.calls) {
            if (call.program.endsWith(QLatin1String("/ts_calibrate")) || call.program.endsWith(QLatin1String("/reboot")))
                programs.append(call.program);
        }
        return programs;
    }

    // Checks that the dialog is shown before tapping, so a missing question fails the test at this
    // point.
    static void answer(CustomDialog* dialog, bool yes)
    {
        QVERIFY(dialog->isVisible());
        MainScreenFixture::tap(yes ? dialog->okButton() : dialog->cancelButton());
    }

private slots:
    // With the temporary folder as the only PATH entry, the screen's ts_calibrate lookup finds the
    // stub or nothing. The reboot is expected as an absolute path, so it does not depend on PATH.
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        qputenv("PATH", m_tools.path().toUtf8());
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }
    // Resets the flag so that a test ending with it at 1 does not raise the question in the next
    // one.
    void cleanup() { displaySetup()->setCalibrateTouchScreen(0); }

    // Four stacked pages with the navigation page first and untitled, three page buttons with the
    // same geometry and accessible name, and an image of each page.
    void pagesInOrderWithTheirTitles()
    {
        TestMainScreen window;
        RiZ210Setup screen(&window);
        QStackedWidget* stack = screen.getStack();
        QCOMPARE(stack->objectName(), QString("stackedWidget"));
        QCOMPARE(stack->count(), 4);
        QCOMPARE(stack->currentIndex(), 0);
        const QStringList pages{"page_navigate", "page_cu_setup_setup", "page_cu_remotedimming_setup",
                                "page_cu_network_setup"};
        const QStringList titles{"", "General Display Setup", "Remote Dimming Setup", "Network Setup"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(stack->widget(i)->objectName(), pages.at(i));
            QCOMPARE(stack->widget(i)->accessibleName(), titles.at(i));
        }
        for (const char* name : {"cu_setup_setup_btn", "cu_remotedimming_setup_btn", "cu_network_setup_btn"}) {
            auto* button = screen.findChild<QPushButton*>(name);
            QVERIFY(button);
            QCOMPARE(button->size(), QSize(380, 88));
            QCOMPARE(button->x(), 420);
            QCOMPARE(button->accessibleName(), QString("ES System Setup"));
        }
        QVERIFY(screen.findChild<DimmingSetupScreen*>("dimming_setup_screen"));
        // Shown before grabbing so the grabbed pages have their laid-out sizes.
        window.show();
        for (int i = 0; i < 4; ++i) {
            stack->setCurrentIndex(i);
            WidgetTest::grabTo(&window, QStringLiteral("display-setup-page-%1").arg(i));
        }
    }

    // Thirteen rows are enabled and the three dimming preset, colour palette and current
    // brightness rows are disabled.
    void rowsCarryTheBindingNames_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        for (const char* name :
             {"ls_st_Language_DisplaySetup_btn", "ls_st_AlarmSounder_DisplaySetup_btn",
              "ls_st_ButtonBeep_DisplaySetup_btn", "es_st_NMEALoopTest_OtherSettings_btn",
              "ls_st_SounderTest_DisplaySetup_btn", "AlarmSFI_alternative_btn",
              "ls_st_CalibrateTouchScreen_DisplaySetup_btn", "ls_st_OperationMode_DimmingSetup_btn",
              "ls_st_IgnorePercentageInDdc_DimmingSetup_btn", "es_st_IP_KX40Setup_btn_s2",
              "es_st_LocalSFI_KX40Setup_btn_s2", "es_st_SystemName_KX40Setup_btn_s2", "es_st_Group_KX40Setup_btn_2"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"ls_st_DimmingPresetEnum_DimmingSetup_btn", "ls_st_ColorPaletteEnum_DimmingSetup_btn",
                                 "ls_st_CurrentBrightnessPercentage_DimmingSetup_btn"})
            QTest::newRow(name) << name << false;
    }
    // Every row button, found by its binding name, is 100 by 40 pixels.
    void rowsCarryTheBindingNames()
    {
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        RiZ210Setup screen;
        auto* found = screen.findChild<QPushButton*>(button);
        QVERIFY(found);
        QCOMPARE(found->size(), QSize(100, 40));
        QCOMPARE(found->isEnabled(), enabled);
    }

    // For each of the four presets, only page A's echo colour label and button are visible, and B
    // and C are hidden. The Day label reads "Echogram Color" while the others start with "Page A".
    void echoColourRowShowsPageAOfEachPreset()
    {
        RiZ210Setup screen;
        QCOMPARE(screen.findChild<QLabel*>("Label_Page_A_EchogramColor_Day")->text(), QString("Echogram Color"));
        for (const QString preset : {"Day", "Twilight", "Night", "Off"}) {
            if (preset != QLatin1String("Day"))
                QCOMPARE(screen.findChild<QLabel*>("Label_Page_A_EchogramColor_" + preset)->text(),
                         QString("Page A \nEchogram Color"));
            QVERIFY(!screen.findChild<QPushButton*>("ls_st_EchogramColorPageA_" + preset + "DimmingSetup_btn")
                         ->isHidden());
            for (const QString page : {"B", "C"}) {
                QVERIFY(screen.findChild<QLabel*>("Label_Page_" + page + "_EchogramColor_" + preset)->isHidden());
                QVERIFY(screen.findChild<QPushButton*>("ls_st_EchogramColorPage" + page + "_" + preset
                                                       + "DimmingSetup_btn")
                            ->isHidden());
            }
        }
        // Six visible rows of 64 pixels: 384 pixels of scroll content.
        QCOMPARE(screen.findChild<QWidget*>("scrollareacontents_dimming_screen")->height(), 6 * 64);
        QCOMPARE(screen.findChild<QWidget*>("scrollarea_dimming_screen")->geometry(), QRect(510, 0, 291, 448));
    }

    // The network table lists 4 settings and the display table 9, including the software version
    // and the transceiver port status.
    void informationTablesListTheirSettings()
    {
        RiZ210Setup screen;
        QCOMPARE(screen.findChild<InformationWidget*>("info_widget_network")->table()->rowCount(), 4);
        auto* display = screen.findChild<InformationWidget*>("info_widget_display");
        QCOMPARE(display->table()->rowCount(), 9);
        QVERIFY(display->containsProperty("SoftwareVersion"));
        QVERIFY(display->containsProperty("TransceiverPortStatus"));
        QCOMPARE(display->geometry(), QRect(10, 10, 481, 371));
    }

    // D, K, N and O select pages 0 to 3. Any other letter, lower case or an empty string leaves
    // the row where it was.
    void presetLetterSelectsTheEchoColourPage_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("page");
        QTest::newRow("day") << "D" << 0;
        QTest::newRow("twilight") << "K" << 1;
        QTest::newRow("night") << "N" << 2;
        QTest::newRow("off") << "O" << 3;
        QTest::newRow("other letter keeps the page") << "T" << 2;
        QTest::newRow("lower case keeps the page") << "d" << 2;
        QTest::newRow("empty keeps the page") << "" << 2;
    }
    void presetLetterSelectsTheEchoColourPage()
    {
        QFETCH(QString, letter);
        QFETCH(int, page);
        RiZ210Setup screen;
        auto* editor = screen.findChild<DimmingSetupScreen*>("dimming_setup_screen");
        auto* row = screen.findChild<QStackedWidget*>("EchoColor_buttons_stacked_widget");
        // Moves the row to page 2 first, so the unmatched rows show the index kept at 2 rather
        // than any default.
        emit editor->currentTabChanged("N");
        emit editor->currentTabChanged(letter);
        QCOMPARE(row->currentIndex(), page);
    }

    // The label text is "Current Dimming \nValue " followed by whatever suffix the editor emits.
    void dimmingValueLabelTakesTheEditorsSuffix()
    {
        RiZ210Setup screen;
        auto* editor = screen.findChild<DimmingSetupScreen*>("dimming_setup_screen");
        emit editor->dimmingAdjustedOrDefaultChanged("(Adjusted)");
        QCOMPARE(screen.findChild<QLabel*>("lbl_current_dimming_value")->text(),
                 QString("Current Dimming \nValue (Adjusted)"));
        emit editor->dimmingAdjustedOrDefaultChanged("(Default)");
        QCOMPARE(screen.findChild<QLabel*>("lbl_current_dimming_value")->text(),
                 QString("Current Dimming \nValue (Default)"));
    }

    // The mirror shows the alert setup's AlarmSFI text, and clicking it clicks whichever button is
    // registered on the AlarmSFI property info.
    void alarmSfiMirrorShowsAndOpensTheAlertSetting()
    {
        OnDisplayPage p;
        p.build();
        auto* mirror = p.screen->findChild<QPushButton*>("AlarmSFI_alternative_btn");
        ESAlertSetup* alerts = ESDataClass::instance()->getESSetup()->getAlertSetup();
        alerts->setAlarmSFI("SD4321");
        QCOMPARE(mirror->text(), QString("SD4321"));

        SetupPropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo("es", "AlarmSFI", "AlertSetup");
        // The registered button is saved and restored after the check, so later tests see the
        // binding they had before.
        QPushButton* previous = info->getButton();
        // Parented to the main window, so destroy deletes it.
        auto* alertRow = new QPushButton(p.f.screen);
        info->setButton(alertRow);
        QSignalSpy clicked(alertRow, &QPushButton::clicked);
        mirror->click();
        QCOMPARE(clicked.count(), 1);
        info->setButton(previous);
        p.f.destroy();
    }

    // The loop test button is disabled while NMEALoopTest is 1 and enabled again at 0.
    void loopTestButtonLockedWhileRunning()
    {
        RiZ210Setup screen;
        auto* button = screen.findChild<QPushButton*>("es_st_NMEALoopTest_OtherSettings_btn");
        ESOtherSettings* other = ESDataClass::instance()->getESSetup()->getOtherSettings();
        other->setNMEALoopTest(1);
        QVERIFY(!button->isEnabled());
        other->setNMEALoopTest(0);
        QVERIFY(button->isEnabled());
    }

    // The config button leads back to the navigation page and is then the
    // main window's again.
    void configButtonReturnsToTheNavigationPage()
    {
        // Starting on remote dimming (page 2), the config button first returns to the navigation
        // page while the systems stack stays on the display setup; the network page then behaves
        // the same way.
        OnDisplayPage p;
        p.build("cu_remotedimming_setup_btn");
        QCOMPARE(p.systemsPage(), 2);
        QCOMPARE(p.screen->getStack()->currentIndex(), 2);
        WidgetTest::grabTo(p.f.screen, QStringLiteral("display-setup-remote-dimming"));
        MainScreenFixture::tap(p.f.button("config_button"));
        QCOMPARE(p.screen->getStack()->currentIndex(), 0);
        QCOMPARE(p.systemsPage(), 2);
        MainScreenFixture::tap(p.f.button("cu_network_setup_btn"));
        QCOMPARE(p.screen->getStack()->currentIndex(), 3);
        MainScreenFixture::tap(p.f.button("config_button"));
        QCOMPARE(p.screen->getStack()->currentIndex(), 0);
        // On the navigation page the main window's own action: the setup menu.
        MainScreenFixture::tap(p.f.button("config_button"));
        QCOMPARE(p.systemsPage(), 0);
        QCOMPARE(p.screen->getStack()->currentIndex(), 0);
        p.f.destroy();
    }

    // Setting the flag while the screen was never shown opens no question and leaves the flag at
    // 1.
    void calibrationQuestionOnlyWhileShown()
    {
        TestMainScreen window;
        RiZ210Setup screen(&window);
        displaySetup()->setCalibrateTouchScreen(1);
        QVERIFY(!window.getCustomDialog()->isVisible());
        QCOMPARE(displaySetup()->getCalibrateTouchScreen(), 1);
    }

    // Answering No resets the flag to 0 and saves the setup; removing the file first shows that
    // the save wrote it.
    void calibrationAnsweredNoIsResetAndSaved()
    {
        // Records the commands the screen starts; at the end no tool or reboot may be among them.
        RecordingCommandRunner runner;
        OnDisplayPage p;
        p.build();
        const QString file = displaySetup()->directory() + displaySetup()->fileName();
        // Creates the directory so the save has somewhere to write.
        QDir().mkpath(displaySetup()->directory());
        QFile::remove(file);
        displaySetup()->setCalibrateTouchScreen(1);
        QCOMPARE(p.dialog->labelText(), CalibrationQuestion);
        WidgetTest::grabTo(p.f.screen, QStringLiteral("display-setup-calibration-question"));
        answer(p.dialog, false);
        QCOMPARE(displaySetup()->getCalibrateTouchScreen(), 0);
        QVERIFY(QFile::exists(file));
        QVERIFY(p.f.screen->isVisible());
        // No connection is left for another screen's question.
        emit p.dialog->okButtonClicked();
        // Waits so pending events and timers run; a late tool start would hide the main window
        // within this time.
        QTest::qWait(700);
        QVERIFY(p.f.screen->isVisible());
        QVERIFY(screenCommands(runner).isEmpty());
        p.f.destroy();
    }

    // A stub exiting 0 leads to the reboot question. Exiting 1, a missing stub or a stub whose
    // interpreter cannot be found leads to a message without OK.
    void calibrationRunsTheToolThenAsks_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("asksToReboot");
        QTest::newRow("tool succeeds") << "#!/bin/sh\nexit 0\n" << true;
        QTest::newRow("tool fails") << "#!/bin/sh\nexit 1\n" << false;
        QTest::newRow("tool missing") << "" << false;
        QTest::newRow("tool cannot start") << "#!/nonexistent/interpreter\n" << false;
    }
    // Yes resets the flag and hides the main window while the tool runs. The window returns when
    // the tool ends, within 10 seconds. After that, either the reboot question or a failure
    // message is shown.
    void calibrationRunsTheToolThenAsks()
    {
        QFETCH(QString, script);
        QFETCH(bool, asksToReboot);
        writeTool(script);
        StubToolRunner runner(m_tools.path());
        OnDisplayPage p;
        p.build();
        displaySetup()->setCalibrateTouchScreen(1);
        answer(p.dialog, true);
        QCOMPARE(displaySetup()->getCalibrateTouchScreen(), 0);
        // Checked straight after the answer, before the event loop has let the tool finish.
        QVERIFY(!p.f.screen->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(p.f.screen->isVisible(), 10000);
        // A missing stub is never started, so nothing is recorded; every other row records exactly
        // the stub's absolute path.
        if (!script.isEmpty())
            QCOMPARE(screenCommands(runner), QStringList{m_tools.filePath("ts_calibrate")});
        else
            QVERIFY(screenCommands(runner).isEmpty());
        QVERIFY(p.dialog->isVisible());
        if (!asksToReboot) {
            QVERIFY(p.dialog->labelText() != RebootQuestion);
            // isVisibleTo checks the OK button relative to the dialog; the failure message offers
            // only Cancel.
            QVERIFY(!p.dialog->okButton()->isVisibleTo(p.dialog));
            WidgetTest::grabTo(p.f.screen, QStringLiteral("display-setup-calibration-failed"));
            answer(p.dialog, false);
            // A stray OK after the message has closed must start nothing: the count stays 0 for a
            // missing tool and 1 otherwise.
            emit p.dialog->okButtonClicked();
            QCOMPARE(screenCommands(runner).size(), script.isEmpty() ? 0 : 1);
            p.f.destroy();
            return;
        }
        QCOMPARE(p.dialog->labelText(), RebootQuestion);
        WidgetTest::grabTo(p.f.screen, QStringLiteral("display-setup-reboot-question"));
        answer(p.dialog, true);
        // The tool plus the reboot. The reboot lies outside the stub folder, so StubToolRunner
        // only records it.
        QCOMPARE(screenCommands(runner).size(), 2);
        QVERIFY(screenCommands(runner).last().endsWith("/reboot"));
        QVERIFY(QFileInfo(screenCommands(runner).last()).isAbsolute());
        // Neither question left a connection behind.
        emit p.dialog->okButtonClicked();
        emit p.dialog->cancelButtonClicked();
        QCOMPARE(screenCommands(runner).size(), 2);
        p.f.destroy();
    }

    // Answering No to the reboot question leaves only the tool's call, and a stray OK afterwards
    // adds nothing.
    void rebootAnsweredNoRunsNothing()
    {
        writeTool("#!/bin/sh\nexit 0\n");
        StubToolRunner runner(m_tools.path());
        OnDisplayPage p;
        p.build();
        displaySetup()->setCalibrateTouchScreen(1);
        answer(p.dialog, true);
        // The question only appears after the tool has ended and the window is back, so both are
        // awaited.
        QTRY_VERIFY_WITH_TIMEOUT(p.f.screen->isVisible() && p.dialog->isVisible(), 10000);
        QCOMPARE(p.dialog->labelText(), RebootQuestion);
        answer(p.dialog, false);
        emit p.dialog->okButtonClicked();
        QCOMPARE(screenCommands(runner).size(), 1);
        p.f.destroy();
    }
};

// Registers the class through the macro from testregistry.h.
ES_TEST_DISPLAY(RiZ210SetupTest)
#include "riz210setuptest.moc"
