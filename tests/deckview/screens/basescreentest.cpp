/*
 * Drives the main screen built by MainScreenFixture through its buttons, timers and settings
 * objects and checks what it shows, with a fresh screen for each test. The config button switches
 * between the runtime side (side 1) and the setup side (side 0). On the setup side,
 * stacked_systems shows the menu at index 0, the ES pages at 1 and the display unit's pages at 2,
 * while the es stack holds the page. Several tests change shared settings under ESDataClass and
 * set them back before they end.
 */
#include "mainscreenfixture.h"
#include "testregistry.h"

#include "../widgets/testmainscreen.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "nmea/signalemitter.h"
#include "screens/customlayout.h"
#include "screens/singlees_transducerruntimewidget.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/snrcalibrationsetup.h"
#include "widgets/customdialog.h"
#include "widgets/keyboardscreen.h"
#include "widgets/qvirtualkeyboard.h"
#include "widgets/passwordwidget.h"

#include <QScrollArea>
#include <QSignalSpy>

namespace {

// Returns the runtime screen setup of the page with that name, taken from the local setup; the
// tests use pages A, B and C.
ESRuntimeScreenSetup* page(const char* name)
{
    return ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetup(QLatin1String(name));
}

} // namespace

// The main screen: its two sides, the config button, the automatic return,
// the setup menu and the pages it opens by name, and its scaling.
class BaseScreenTest : public QObject
{
    Q_OBJECT
private:
    // Built in init and destroyed in cleanup, so every test starts on a new screen showing its
    // runtime side.
    MainScreenFixture f;

    // Index 0 is the setup menu, 1 the ES pages and 2 the display unit's pages, as the menu rows
    // below expect.
    QStackedWidget* systems() const { return f.child<QStackedWidget>("stacked_systems"); }
    QStackedWidget* esPages() const { return f.screen->getSetupScreens()->getStack(QStringLiteral("es")); }
    QString rightTitle() const { return f.label("title_label_right")->text(); }
    QString leftTitle() const { return f.label("title_label_left")->text(); }
    // A short press on the config button, which toggles the sides or goes back one level from a
    // page.
    void config() { MainScreenFixture::tap(f.button("config_button")); }
    void openMenuEntry(const char* name) { MainScreenFixture::tap(f.button(name)); }

private slots:
    void init() { f.build(); }
    void cleanup() { f.destroy(); }

    void opensOnRuntimeSideAndConfigToggles()
    {
        // The screen opens on the runtime side, with the button offering Config.
        QCOMPARE(f.side(), 1);
        QCOMPARE(f.button("config_button")->text(), QStringLiteral("Config"));
        config();
        QCOMPARE(f.side(), 0);
        QCOMPARE(systems()->currentIndex(), 0);
        QCOMPARE(f.button("config_button")->text(), QStringLiteral("Back"));
        QCOMPARE(rightTitle(), QStringLiteral("ES System Setup"));
        // The runtime side's transducer and unit buttons are hidden on the setup side and come
        // back with the runtime side.
        QVERIFY(!f.button("transducer_button")->isVisible());
        QVERIFY(!f.button("unit_button")->isVisible());
        config();
        QCOMPARE(f.side(), 1);
        QCOMPARE(f.button("config_button")->text(), QStringLiteral("Config"));
        QCOMPARE(leftTitle(), QStringLiteral("TKA100 EchoSounder"));
        QVERIFY(f.button("unit_button")->isVisible());
        QVERIFY(f.button("transducer_button")->isVisible());
    }

    void menuOpensPagesByName_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("systemsIndex");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("alert") << "es_alert_setup_btn" << 1 << "page_es_alert_setup" << "ES Alert Setup";
        QTest::newRow("runtime") << "es_runtime_setup_btn" << 1 << "page_es_runtime_setup" << "ES Runtime Setup";
        QTest::newRow("history") << "es_history_setup_btn" << 1 << "page_es_history_setup" << "ES History Screen";
        QTest::newRow("print") << "es_print_setup_btn" << 1 << "page_es_print_setup" << "Print Setup";
        // The display unit entry switches the systems stack to 2 and has no ES page, so its page
        // column is empty and the page check is skipped.
        QTest::newRow("display unit") << "riz210_setup_screens_btn" << 2 << QString() << "Display Setup";
    }
    void menuOpensPagesByName()
    {
        QFETCH(QString, button);
        QFETCH(int, systemsIndex);
        QFETCH(QString, page);
        QFETCH(QString, title);
        config();
        // Scroll the entry into view, as a finger would.
        auto* area = f.child<QScrollArea>("scAera_es_setup_menu");
        area->ensureWidgetVisible(f.button(button.toLatin1().constData()));
        // The name is passed as Latin-1 bytes because the fixture's lookups take a const char*.
        openMenuEntry(button.toLatin1().constData());
        QCOMPARE(systems()->currentIndex(), systemsIndex);
        if (!page.isEmpty())
            QCOMPARE(esPages()->currentWidget()->objectName(), page);
        QCOMPARE(rightTitle(), title);
        // A short press on a page goes back to the menu, the next one to the runtime side.
        config();
        QCOMPARE(f.side(), 0);
        QCOMPARE(systems()->currentIndex(), 0);
        QCOMPARE(rightTitle(), QStringLiteral("ES System Setup"));
        config();
        QCOMPARE(f.side(), 1);
    }

    void menuListShowsEightStripedEntries()
    {
        // visibleMenuButtons gives the shown entries in list order.
        const QList<QPushButton*> entries = f.screen->getSetupScreens()->visibleMenuButtons();
        QCOMPARE(entries.size(), 8);
        QCOMPARE(entries.first()->text(), QStringLiteral("RUNTIME SCREEN SETUP"));
        QCOMPARE(entries.last()->text(), QStringLiteral("PRINT SETUP"));
        for (int i = 0; i < entries.size(); ++i) {
            // Entries alternate light and dark grey, starting light, and sit edge to edge: entry i
            // starts at i times its height, so the third entry starts at 2 × height.
            QVERIFY(entries.at(i)->styleSheet().contains(i % 2 ? "rgb(149, 149, 149)" : "rgb(206, 206, 206)"));
            QCOMPARE(entries.at(i)->y(), i * entries.at(i)->height());
        }
        // The other pages' entries lie under the list or below its end.
        QWidget* content = f.child("scaContents_es_setup_menu");
        QWidget* group = f.child("grpBox_es_setup_menu");
        for (const char* name : {"es_aux_setup_btn", "es_kx40_setup_btn", "es_logging_setup_btn",
                                 "es_windowsscreen_setup_btn", "es_enviromentaltestscreen_setup_btn"}) {
            QPushButton* hidden = f.button(name);
            // Another page's entry passes if it is hidden, if it starts at or below the end of the
            // list content, or if the widget at its centre is one of the eight shown entries.
            const bool belowEnd = hidden->y() >= content->height();
            const bool covered = entries.contains(qobject_cast<QPushButton*>(group->childAt(hidden->geometry().center())));
            QVERIFY2(!hidden->isVisible() || belowEnd || covered, name);
        }
    }

    void holdGoesToRuntimeAtTimeoutAndAgainOnRelease()
    {
        config();
        openMenuEntry("es_alert_setup_btn");
        // With this flag on, a short press on the config button only emits configButtonClicked and
        // stays on the page.
        f.screen->setEmitSignalWhenConfigBtnIsClicked(true);
        QSignalSpy takeover(f.screen, &BaseScreen::configButtonClicked);
        // A short press only tells the page that holds the button.
        config();
        QCOMPARE(takeover.count(), 1);
        QCOMPARE(systems()->currentIndex(), 1);
        // The hold time is cut to 30 ms so the hold fires within QTRY's wait.
        f.timer("config_button_hold_timer")->setInterval(30);
        // Emitting pressed alone starts the hold. At its timeout the screen goes to the runtime
        // side and signals a second time.
        emit f.button("config_button")->pressed();
        QTRY_COMPARE(f.side(), 1);
        QCOMPARE(takeover.count(), 2);
        // The release after a fired hold signals once more but changes no side.
        emit f.button("config_button")->released();
        QCOMPARE(f.side(), 1);
        QCOMPARE(takeover.count(), 3);
        // Turned off again so later presses switch sides.
        f.screen->setEmitSignalWhenConfigBtnIsClicked(false);
    }

    void inactivityReturnsOnlyFromSetupSide()
    {
        QTimer* idle = f.timer("no_activity_timer");
        QVERIFY(!idle->isActive());
        // The idle time is two minutes, and the timer runs only while the setup side is shown.
        QCOMPARE(idle->interval(), 120000);
        config();
        QVERIFY(idle->isActive());
        // Any press anywhere starts the time again.
        idle->setInterval(100000);
        QTest::mouseClick(f.child("setup_start_page"), Qt::LeftButton);
        // More than 99000 of the 100000 ms left right after the click shows that the timer is
        // running anew.
        QVERIFY(idle->remainingTime() > 99000);
        // A 50 ms run lets the timeout happen within QTRY's wait; it brings back the runtime side
        // and leaves the timer stopped.
        idle->setInterval(50);
        idle->start();
        QTRY_COMPARE(f.side(), 1);
        QVERIFY(!idle->isActive());
    }

    void touchBeepOnButtonsAndKeys()
    {
        QSignalSpy beep(f.screen, &BaseScreen::buzzerTouchBeep);
        // A label is no button, so clicking it gives no beep.
        QTest::mouseClick(f.label("title_label_left"), Qt::LeftButton);
        QCOMPARE(beep.count(), 0);
        QTest::mouseClick(f.button("unit_button"), Qt::LeftButton);
        QCOMPARE(beep.count(), 1);
        // A key of the on-screen keyboard beeps as well.
        emit f.screen->getKeyboardScreen()->getKeyboard()->keyPressed(KeyEventInfo());
        QCOMPARE(beep.count(), 2);
        // The click on the unit button stepped the depth scale and locked the button, as
        // unitButtonStepsOncePerLock shows, so both are set back here.
        f.screen->enableUnitButton();
        ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup()->setScalesDepth(0);
    }

    void alertBarAsksForDiagnostics()
    {
        // This is the path the alert bar takes: setup side, the ES diagnostics page with its
        // title, and the unit button hidden.
        f.screen->goToDiagnosticSetupScreen();
        QCOMPARE(f.side(), 0);
        QCOMPARE(esPages()->currentWidget()->objectName(), QStringLiteral("page_es_diagnostics_setup"));
        QCOMPARE(rightTitle(), QStringLiteral("ES Diagnostics Setup"));
        QVERIFY(!f.button("unit_button")->isVisible());
    }

    void navigateDirectSwitchesEveryStack()
    {
        // navigateDirect finds the page by object name and also brings up the setup side and the
        // ES pages in the systems stack.
        f.screen->navigateDirect(QStringLiteral("page_es_kx40_setup"));
        QCOMPARE(f.side(), 0);
        QCOMPARE(systems()->currentIndex(), 1);
        QCOMPARE(esPages()->currentWidget()->objectName(), QStringLiteral("page_es_kx40_setup"));
        // An unknown name leaves the current page as it is.
        f.screen->navigateDirect(QStringLiteral("no_such_page"));
        QCOMPARE(esPages()->currentWidget()->objectName(), QStringLiteral("page_es_kx40_setup"));
    }

    void clockWithoutTimeBlinks()
    {
        QLabel* clock = f.label("clock_label");
        f.screen->repaintClockLabel();
        const QString first = clock->text();
        f.screen->repaintClockLabel();
        const QString second = clock->text();
        // The clock's own timer may have turned the phase already: the two
        // texts alternate, in either order.
        QStringList both({first, second});
        // Sorting puts the empty text first, so the comparison holds whichever phase came first.
        both.sort();
        QCOMPARE(both, QStringList({QString(), QStringLiteral("  :  ")}));
    }

    void unitButtonStepsOncePerLock()
    {
        ESOptionsSetup* options = ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
        // Starting from 0 makes the steps read 1, then 2.
        options->setScalesDepth(0);
        QPushButton* unit = f.button("unit_button");
        MainScreenFixture::tap(unit);
        QCOMPARE(options->getScalesDepth(), 1);
        // A tap steps the scale once and disables the button until enableUnitButton is called; a
        // tap meanwhile leaves the scale at 1.
        QVERIFY(!unit->isEnabled());
        MainScreenFixture::tap(unit);
        QCOMPARE(options->getScalesDepth(), 1);
        f.screen->enableUnitButton();
        MainScreenFixture::tap(unit);
        QCOMPARE(options->getScalesDepth(), 2);
        f.screen->enableUnitButton();
        // Set back for later tests.
        options->setScalesDepth(0);
    }

    // A calibration shows every page's depth below the transducer; the
    // operator's choices stay the pages' own, also in a file saved meanwhile.
    void snrCalibrationKeepsTheOperatorsDepthChoices()
    {
        SnrCalibrationSetup* snr = ESDataClass::instance()->getESSetup()->getSnrCalibSetup();
        // Only A's change is signalled, which brings A's views to its depth choice; B and C are
        // only stored values, compared later.
        page("A")->setDepthValue(2);
        emit page("A")->DepthValueChanged(2);
        page("B")->setDepthValue(2);
        page("C")->setDepthValue(1);
        QList<SingleES_TransducerRuntimeWidget*> viewsOfA;
        for (auto* view : f.screen->findChildren<SingleES_TransducerRuntimeWidget*>())
            if (view->pageName() == QLatin1String("A"))
                viewsOfA << view;
        QVERIFY(!viewsOfA.isEmpty());
        const auto shownReference = [&] {
            // The reference is the first three letters of the last '/'-separated part of the
            // view's info text, such as DBK.
            return viewsOfA.first()->infoText().section(QLatin1Char('/'), -1).left(3);
        };
        QCOMPARE(shownReference(), QStringLiteral("DBK"));
        // Catches every setting line sent from here on, so it can be checked below that none
        // carries a depth choice.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // After the status has stepped through 1 and 3, every view of A shows depth below the
        // transducer with no shift. The calibration widget shows on the runtime side, and the
        // pages' stored choices stay 2, 2 and 1.
        snr->setStatus(1);
        snr->setStatus(3);
        for (auto* view : viewsOfA)
            QCOMPARE(view->depthShift(), 0.0);
        QCOMPARE(shownReference(), QStringLiteral("DBT"));
        QVERIFY(f.child("snr_calibration_widget")->isVisible());
        QCOMPARE(f.side(), 1);
        QCOMPARE(QList<int>({page("A")->getDepthValue(), page("B")->getDepthValue(), page("C")->getDepthValue()}),
                 QList<int>({2, 2, 1}));
        // A save during the calibration, read back: the operator's choice.
        page("A")->writeToFile();
        page("A")->setDepthValue(0);
        page("A")->readFromFile();
        QCOMPARE(page("A")->getDepthValue(), 2);
        // Status 0 brings back the page's own reference and hides the calibration widget.
        snr->setStatus(0);
        QCOMPARE(shownReference(), QStringLiteral("DBK"));
        QVERIFY(!f.child("snr_calibration_widget")->isVisible());
        for (const QList<QVariant>& text : sent)
            QVERIFY2(!text.at(0).toString().contains("DepthValue"), qPrintable(text.at(0).toString()));
        // All pages go back to 0, then A is signalled and saved, so the file holds the reset
        // choice for later tests.
        for (const char* name : {"A", "B", "C"})
            page(name)->setDepthValue(0);
        emit page("A")->DepthValueChanged(0);
        page("A")->writeToFile();
    }

    // A failure the junction box reports arrives as its setting line and is
    // shown as a warning; the whole setup that follows shows nothing.
    void failuresFromTheJunctionBoxAreShown_data()
    {
        // failure is an ESOtherSettings::Failure value carried as int, and text is the message the
        // dialog must show.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("setup set not saved") << int(ESOtherSettings::SetupSaveFailed)
                                             << "The setup could not be saved. Check the USB stick.";
        QTest::newRow("setup set not restored") << int(ESOtherSettings::SetupRestoreFailed)
                                                << "The setup could not be restored. Check the USB stick.";
        QTest::newRow("print not handed off") << int(ESOtherSettings::PrintHandOffFailed)
                                              << "The echogram could not be handed to the printer.";
        QTest::newRow("print file not written") << int(ESOtherSettings::PrintFileWriteFailed)
                                                << "The echogram could not be written for printing.";
    }
    void failuresFromTheJunctionBoxAreShown()
    {
        QFETCH(int, failure);
        QFETCH(QString, text);
        ESSetup* root = ESDataClass::instance()->getESSetup();
        ESOtherSettings* other = root->getOtherSettings();
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        {
            // Blocking the settings object's own signals leaves the sent setting line as the one
            // way the failure can reach the screen, as when the junction box reports it.
            const QSignalBlocker asTheJunctionBox(other);
            other->reportFailure(ESOtherSettings::Failure(failure));
        }
        // Exactly one line is sent for the report.
        QCOMPARE(sent.count(), 1);
        CustomDialog* dialog = f.screen->getCustomDialog();
        QVERIFY(!dialog->isVisible());
        // Reading that line back into the setup, as if it came from outside, is what opens the
        // dialog.
        QVERIFY(root->deserializeSingleProperty(sent.first().at(0).toString()));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->labelText(), text);
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Ok"));
        MainScreenFixture::tap(dialog->cancelButton());
        // After Ok, the report is reset to NoFailure for later tests and the dialog stays closed.
        other->setFailureReport(ESOtherSettings::NoFailure);
        QVERIFY(!dialog->isVisible());
    }

    void setupSideShowsDepthBelowTransducer()
    {
        ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
        PropertyInfo* depth = ESDataInfoClass::instance()->getRuntimePropertyInfo(QStringLiteral("DepthTransducer"));
        QVERIFY(depth);
        config();
        // On the setup side, the left title is DBT: followed by the property info's text. Once the
        // value is valid and set to 12.5, the title follows it.
        QCOMPARE(leftTitle(), QStringLiteral("DBT: ") + depth->text());
        runtime->setPropertyValid(QStringLiteral("DepthTransducer"), true);
        runtime->setDepthTransducer(12.5);
        QCOMPARE(leftTitle(), QStringLiteral("DBT: ") + depth->text());
        QVERIFY2(leftTitle().contains(QLatin1String("12.5")), qPrintable(leftTitle()));
        // Back on the runtime side, the title is the product name again and no longer follows the
        // depth.
        config();
        runtime->setDepthTransducer(30.0);
        QCOMPARE(leftTitle(), QStringLiteral("TKA100 EchoSounder"));
        // Set back for later tests.
        runtime->setPropertyValid(QStringLiteral("DepthTransducer"), false);
    }

    void alertBarPlaceFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("800 x 480") << QSize(800, 480);
        QTest::newRow("1024 x 600") << QSize(1024, 600);
    }
    void alertBarPlaceFollowsTheWindow()
    {
        QFETCH(QSize, window);
        f.screen->resize(window);
        QCoreApplication::processEvents();
        // The alarm bar starts at 30% of the width and spans 45% of the width and 40% of the
        // height. For 800 × 480 that is x 240, width 360 and height 192. For 1024 × 600 it is x
        // 307, width 460 and height 240, each truncated.
        QCOMPARE(f.screen->getAlarmWidget()->geometry(),
                 QRect(int(0.3 * window.width()), 0, int(0.45 * window.width()), int(0.4 * window.height())));
        // The keyboard and password screens cover the whole window at either size.
        QCOMPARE(f.screen->getKeyboardScreen()->size(), window);
        QCOMPARE(f.screen->getPasswordWidget()->size(), window);
    }

    // The whole window at another size, and back: every position and font
    // exactly as drawn.
    void mainScreenScalesAndComesBackExactly()
    {
        QPushButton* configButton = f.button("config_button");
        QPushButton* menuEntry = f.button("es_alert_setup_btn");
        const QRect configAtBase = configButton->geometry();
        const QRect entryAtBase = menuEntry->geometry();
        const int configFont = configButton->font().pixelSize();
        const int entryFont = menuEntry->font().pixelSize();
        // At the base size the config button's font is 16 px.
        QCOMPARE(configFont, 16);
        f.screen->resize(1024, 600);
        QCoreApplication::processEvents();
        // The scales are the new size over 800 × 480: 1024 / 800 = 1.28 and 600 / 480 = 1.25.
        QCOMPARE(CustomLayout::widthScale(), 1.28);
        QCOMPARE(CustomLayout::heightScale(), 1.25);
        // x and width scale by the width factor, and y and height by the height factor, each
        // truncated to int.
        QCOMPARE(configButton->geometry(),
                 QRect(int(configAtBase.x() * 1.28), int(configAtBase.y() * 1.25), int(configAtBase.width() * 1.28),
                       int(configAtBase.height() * 1.25)));
        // The font follows the height factor: 12 × 1.25 × 4/3 = 20 px, while the base 16 is 12 ×
        // 4/3.
        QCOMPARE(configButton->font().pixelSize(), int(12 * 1.25 * 4 / 3));
        // At this size the base screen stack fills the window below a 50 px top.
        QCOMPARE(f.child("stacked_basescreen")->geometry(), QRect(0, 50, 1024, 550));
        f.screen->resize(800, 480);
        QCoreApplication::processEvents();
        // Back at 800 × 480, every geometry and font equals the value read before, so nothing of
        // the larger size's rounding remains.
        QCOMPARE(configButton->geometry(), configAtBase);
        QCOMPARE(menuEntry->geometry(), entryAtBase);
        QCOMPARE(configButton->font().pixelSize(), configFont);
        QCOMPARE(menuEntry->font().pixelSize(), entryFont);
    }

    void themeRulesFromStyleSheetMarkers()
    {
        const QString layoutSheet = f.child("custom_layout")->styleSheet();
        // The final sheet keeps no comment, and it holds twelve ThemeColor selectors, two of which
        // are checked by their full text.
        QVERIFY(!layoutSheet.contains(QLatin1String("/*")));
        QVERIFY(layoutSheet.contains(QLatin1String("*[ThemeColor=\"Green\"]{color:rgb(82, 225, 96);}")));
        QVERIFY(layoutSheet.contains(QLatin1String("*[ThemeColor=\"Pale_Yellow\"]{border-color:rgb(175, 160, 0);}")));
        QCOMPARE(layoutSheet.count(QLatin1String("[ThemeColor=")), 12);
        // The brightness slider's sheet gets a ThemeColor rule for its vertical add-page as well.
        const QString slider = f.child("brightness_slider")->styleSheet();
        QVERIFY(slider.contains(QLatin1String(
            "QSlider::add-page:vertical[ThemeColor=\"Bright_Green\"]{background-color:rgb(82, 255, 96);}")));
        // A sheet without markers is left exactly as written.
        QCOMPARE(f.label("title_label_left")->styleSheet(), QStringLiteral("QLabel{\nbackground-color: rgb(63, 63, 63);\n}"));
    }

    void grabMainScreen_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("800x480") << QSize(800, 480);
        QTest::newRow("1024x600") << QSize(1024, 600);
    }
    // Pictures for the eye when ES_WIDGET_GRABS names a folder.
    void grabMainScreen()
    {
        QFETCH(QSize, window);
        // Each size gives four pictures: the runtime side, the setup menu, the alert setup page,
        // and the standby cover after a short touch, which shows its slider.
        f.screen->resize(window);
        QCoreApplication::processEvents();
        const QString size = QString::number(window.width()) + QLatin1Char('x') + QString::number(window.height());
        WidgetTest::grabTo(f.screen, QStringLiteral("mainscreen-runtime-") + size);
        config();
        QCoreApplication::processEvents();
        WidgetTest::grabTo(f.screen, QStringLiteral("mainscreen-setup-menu-") + size);
        openMenuEntry("es_alert_setup_btn");
        QCoreApplication::processEvents();
        WidgetTest::grabTo(f.screen, QStringLiteral("mainscreen-setup-page-") + size);
        f.screen->systemOperationModeChanged_goToStandby(true);
        emit f.screen->standbyCover()->pressed();
        emit f.screen->standbyCover()->released();
        QCoreApplication::processEvents();
        WidgetTest::grabTo(f.screen, QStringLiteral("mainscreen-standby-slider-") + size);
        // Standby is left again, and the window size is checked to be unchanged by the four
        // states.
        f.screen->systemOperationModeChanged_goToStandby(false);
        QCOMPARE(f.screen->size(), window);
    }
};

// Registers the class with the display test runner; the moc include is needed for the Q_OBJECT
// class in this .cpp.
ES_TEST_DISPLAY(BaseScreenTest)
#include "basescreentest.moc"
