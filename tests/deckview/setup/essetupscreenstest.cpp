/*
 * Tests the echo-sounder setup page stack on a bare TestMainScreen, building a fresh host and
 * EsSetupScreens before each test function and deleting them after it. The checks cover page
 * order, titles and hosted screens, the port button that steps the port page and the monitored
 * channel together, the buttons on each port page, alert identifier choices by alert type, hidden
 * or moved rows, and the print rows that depend on the printer. Alert property info lives in a
 * singleton, so cleanup clears its invalid-index lists, and tests that change stored setup values
 * restore them. A second class builds the whole main screen, checks bound button texts and draws
 * every page.
 */
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"
#include "testregistry.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setuppropertyinfo.h"
#include "diagnostics/autotvgdialoghandler.h"
#include "settings/esalertsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "setup/essetupscreens.h"
#include "widgets/informationwidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>

// The echo-sounder setup pages: their order and titles, the port button and
// port pages, alert identifiers by alert type, the rows this product hides
// or moves, and the print rows by printer.
class EsSetupScreensTest : public QObject
{
    Q_OBJECT
private:
    // The host is the parent of screens, so deleting the host in cleanup also deletes screens.
    TestMainScreen* host = nullptr;
    EsSetupScreens* screens = nullptr;

    static ESSetup* root() { return ESDataClass::instance()->getESSetup(); }
    // Reads the shared setup-info singleton, so any change made through it outlives the test.
    static EnumPropertyInfo* alertInfo(const QString& name)
    {
        return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(name, QStringLiteral("AlertSetup"));
    }
    static QStringList allAlertIdentifiers()
    {
        // All ten alert identifiers; cleanup clears their invalid lists and
        // alertTypeChangeMovesInvalidChoices saves and restores each one.
        return {"AlertShallowID",          "AlertDeepID",         "AlertLostBottomID",
                "AlertSystemFailureID",    "AlertSystemInternalFailureID", "AlertPowerFailureID",
                "AlertPowerReductionID",   "AlertUnsynchronizedClockID",   "AlertPowerFailureAcID",
                "AlertPowerReductionAcID"};
    }
    template<typename T = QWidget>
    T* child(const QString& name) const
    {
        return screens->findChild<T*>(name);
    }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    // The label of a row: the one beside its button.
    QLabel* rowLabel(const QString& buttonName) const
    {
        // Returns null when no label matches, and rowShown dereferences that result.
        QPushButton* rowButton = button(buttonName);
        // A moved row lies over a hidden one: the label shown or hidden with its button.
        for (QLabel* label : rowButton->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->geometry().contains(rowButton->geometry().center()) && label->isHidden() == rowButton->isHidden())
                return label;
        }
        return nullptr;
    }
    bool rowShown(const QString& buttonName) const
    {
        // isHidden reports only an explicit hide, so rows can be checked whether or not their page
        // is the current one.
        return !button(buttonName)->isHidden() && !rowLabel(buttonName)->isHidden();
    }
    QStackedWidget* portPages() const { return child<QStackedWidget>(QStringLiteral("stackedCommunicationsWidget")); }
    void showPage(const char* name)
    {
        screens->getStack()->setCurrentWidget(child(QLatin1String(name)));
    }

private slots:
    void init()
    {
        // QtTest runs this before every test function, so each test gets a fresh page stack in its
        // initial state.
        host = new TestMainScreen;
        screens = new EsSetupScreens(host);
        screens->setCustomDialog(host->getCustomDialog());
        screens->init();
        host->show();
        // Waits for the window to be exposed so that grabs and geometry come from a drawn window.
        QVERIFY(QTest::qWaitForWindowExposed(host));
    }
    void cleanup()
    {
        delete host;
        // changeAlertsIDs and alert type changes leave invalid lists in the shared info, so they
        // are emptied here so they cannot leak into the next test.
        for (const QString& name : allAlertIdentifiers())
            alertInfo(name)->setListOfInvalidIndexes({}, false);
    }

    void pagesInIndexOrder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hosted");
        QTest::newRow("0") << 0 << "page_es_runtime_setup" << "ES Runtime Setup" << "es_runtime_setup";
        // An empty title means the page has no accessible name, and an empty hosted name skips the
        // embedded screen check.
        QTest::newRow("1") << 1 << "page_es_alert_setup" << "ES Alert Setup" << "";
        QTest::newRow("2") << 2 << "page_es_diagnostics_setup" << "ES Diagnostics Setup" << "es_diagnostics_setup";
        QTest::newRow("3") << 3 << "page_es_es_setup" << "ES Setup" << "es_setup_setup";
        QTest::newRow("4") << 4 << "page_es_comms_setup" << "ES Communications Setup" << "";
        QTest::newRow("5") << 5 << "page_es_logging_setup" << "" << "es_logging_setup";
        QTest::newRow("6") << 6 << "page_es_aux_setup" << "" << "";
        QTest::newRow("7") << 7 << "page_es_history_setup" << "ES History Screen" << "es_history_screen";
        QTest::newRow("8") << 8 << "page_es_kx40_setup" << "KX40 Setup" << "";
        QTest::newRow("9") << 9 << "page_es_windowsscreen_setup" << "Windows Screen Setup" << "";
        QTest::newRow("10") << 10 << "page_es_enviromentaltestscreen_setup" << "" << "enviromental_test_widget";
        QTest::newRow("11") << 11 << "page_es_print_setup" << "Print Setup" << "";
    }
    void pagesInIndexOrder()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(QString, hosted);
        QStackedWidget* stack = screens->getStack();
        QCOMPARE(stack->objectName(), QStringLiteral("stacked_es_setup"));
        QCOMPARE(stack->count(), 12);
        // After init the print setup page, at index 11, is the current page.
        QCOMPARE(stack->currentIndex(), 11);
        QCOMPARE(stack->widget(index)->objectName(), page);
        QCOMPARE(stack->widget(index)->accessibleName(), title);
        if (hosted.isEmpty())
            return;
        QWidget* screen = child(hosted);
        QVERIFY(screen);
        QCOMPARE(screen->parentWidget(), stack->widget(index));
        // Every embedded screen fills its page at 800×446.
        QCOMPARE(screen->geometry(), QRect(0, 0, 800, 446));
    }

    void portButtonStepsPageAndMonitoredPortTogether()
    {
        showPage("page_es_comms_setup");
        QPushButton* port = button(QStringLiteral("ComNumber_btn"));
        ESCommunicationInformation* info = ESDataClass::instance()->getCommunicationInformation();
        QCOMPARE(port->text(), QStringLiteral("CU NMEA 1"));
        QCOMPARE(portPages()->currentIndex(), 0);
        WidgetTest::grabTo(host, QStringLiteral("es_setup_comms_port1"));
        struct Step {
            const char* text;
            int page;
            int channel;
        };
        // Each touch advances the port in a cycle: 1 → 2 → UDP → 1. UDP sets channel 3, not 2, and
        // the page index follows the same order.
        const Step steps[] = {{"CU NMEA 2", 1, 1}, {"UDP", 2, 3}, {"CU NMEA 1", 0, 0}, {"CU NMEA 2", 1, 1}};
        for (const Step& step : steps) {
            WidgetTest::touch(port);
            QCOMPARE(port->text(), QLatin1String(step.text));
            QCOMPARE(portPages()->currentIndex(), step.page);
            QCOMPARE(info->getChannelNumber(), step.channel);
        }
        WidgetTest::touch(port);
        // The fifth touch moves on from CU NMEA 2 to UDP again, so the last grab shows the UDP
        // page.
        QCOMPARE(port->text(), QStringLiteral("UDP"));
        WidgetTest::grabTo(host, QStringLiteral("es_setup_comms_udp"));
    }

    void portPagesHoldTheirSettings_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("buttons");
        const QStringList sentences = {"DPT", "PZRWDPT", "DBS", "DBK", "DBT", "Alarm"};
        QStringList port1 = {"es_st_Baud_NmeaPort1Setup_btn"};
        QStringList udp;
        for (const QString& sentence : sentences) {
            port1.append(QStringLiteral("es_st_%1_NmeaPort1Setup_btn").arg(sentence));
            udp.append(QStringLiteral("es_st_%1_UdpPortSetup_btn").arg(sentence));
        }
        QTest::newRow("CU NMEA 1") << 0 << port1;
        QTest::newRow("CU NMEA 2") << 1 << QStringList{"es_st_Baud_NmeaPort2Setup_btn"};
        // Port 1 has a baud row plus six sentence rows, port 2 only a baud row, and UDP the six
        // sentence rows without a baud row.
        QTest::newRow("UDP") << 2 << udp;
    }
    void portPagesHoldTheirSettings()
    {
        QFETCH(int, page);
        QFETCH(QStringList, buttons);
        QCOMPARE(portPages()->count(), 3);
        // findChildren searches recursively and in no set order, so the buttons are sorted by y to
        // compare them top to bottom.
        QList<QPushButton*> found = portPages()->widget(page)->findChildren<QPushButton*>();
        std::sort(found.begin(), found.end(), [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
        QStringList names;
        for (QPushButton* each : found)
            names.append(each->objectName());
        QCOMPARE(names, buttons);
    }

    // The lists run past the longest choice list, to index 9.
    void alertIdentifiersFollowTheAlertType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QList<int>>("invalid");
        QTest::newRow("ALF, with OFF") << "ALF" << "AlertDeepID" << QList<int>{2, 4, 6, 8};
        // Index 0 is additionally invalid for identifiers without an OFF choice under ALF, while
        // ALR drops the odd indexes either way and the AC identifiers drop none.
        QTest::newRow("ALF, without OFF") << "ALF" << "AlertShallowID" << QList<int>{0, 2, 4, 6, 8};
        QTest::newRow("ALR, with OFF") << "ALR" << "AlertUnsynchronizedClockID" << QList<int>{1, 3, 5, 7, 9};
        QTest::newRow("ALR, without OFF") << "ALR" << "AlertShallowID" << QList<int>{1, 3, 5, 7, 9};
        QTest::newRow("ALF, AC power") << "ALF" << "AlertPowerFailureAcID" << QList<int>{};
        QTest::newRow("ALR, AC power") << "ALR" << "AlertPowerReductionAcID" << QList<int>{};
    }
    void alertIdentifiersFollowTheAlertType()
    {
        QFETCH(QString, type);
        QFETCH(QString, property);
        QFETCH(QList<int>, invalid);
        screens->changeAlertsIDs(type);
        QCOMPARE(alertInfo(property)->getListOfInvalidIndexes(), invalid);
    }

    // A change of the alert type setting (logged in, as its protection asks)
    // moves choices that no longer fit.
    void alertTypeChangeMovesInvalidChoices()
    {
        // The alert setters are login-protected, so the check is forced to pass and a
        // default-constructed check is put back at the end.
        SetupPropertyInfo::setLoginCheck([] { return true; });
        ESAlertSetup* alerts = root()->getAlertSetup();
        const int savedType = alerts->getAlertType();
        QList<int> savedIdentifiers;
        for (const QString& name : allAlertIdentifiers())
            savedIdentifiers.append(alerts->property(name.toLatin1().constData()).toInt());
        // The stored type and all ten identifiers were saved above and are written back below,
        // because these values are shared with other tests.
        alerts->setAlertType(1);
        alerts->setAlertDeepID(3); // C(3033)
        alerts->setAlertType(0);   // ALF: the four-digit identifiers stay
        QCOMPARE(alerts->getAlertDeepID(), 3);
        alerts->setAlertType(1);   // ALR: C(3033) is no longer offered
        QVERIFY(alertInfo(QStringLiteral("AlertDeepID"))->getListOfInvalidIndexes().contains(3));
        // Once index 3 becomes invalid under ALR, the stored value moves to an even index.
        QVERIFY(alerts->getAlertDeepID() % 2 == 0);
        alerts->setAlertType(savedType);
        for (int i = 0; i < savedIdentifiers.size(); ++i)
            alerts->setProperty(allAlertIdentifiers().at(i).toLatin1().constData(), savedIdentifiers.at(i));
        SetupPropertyInfo::setLoginCheck(SetupPropertyInfo::LoginCheck());
    }

    void alertPageHasNoAcRowsAndNoGap()
    {
        showPage("page_es_alert_setup");
        QVERIFY(!rowShown(QStringLiteral("es_st_AlertPowerFailureAcID_AlertSetup_btn_5")));
        QVERIFY(!rowShown(QStringLiteral("es_st_AlertPowerReductionAcID_AlertSetup_btn_5")));
        QLabel* reduction = rowLabel(QStringLiteral("es_st_AlertPowerReductionID_AlertSetup_btn_4"));
        QLabel* clock = rowLabel(QStringLiteral("es_st_AlertUnsynchronizedClockID_AlertSetup_btn_4"));
        QCOMPARE(clock->text(), QStringLiteral("Unsynchronized\nClock"));
        // The clock row starts exactly where the reduction row ends, so the hidden AC rows leave
        // no gap.
        QCOMPARE(clock->y(), reduction->y() + reduction->height());
        QCOMPARE(button(QStringLiteral("es_st_AlertUnsynchronizedClockID_AlertSetup_btn_4"))->y(), clock->y() + 12);
        auto* group = child<QGroupBox>(QStringLiteral("grpBox_es_alert_setup"));
        // The group and the scroll contents end at the clock label, so there is no empty space to
        // scroll past.
        QCOMPARE(group->height(), clock->y() + clock->height());
        QCOMPARE(child(QStringLiteral("scrollAreaWidgetContents_8"))->height(), group->height());
        QCOMPARE(child<InformationWidget>(QStringLiteral("info_widget_alert"))->table()->rowCount(), 13);
        WidgetTest::grabTo(host, QStringLiteral("es_setup_alert_top"));
        // Scrolls down to the moved row so that the second grab shows the bottom of the page.
        child<QScrollArea>(QStringLiteral("scrollArea_6"))->ensureWidgetVisible(clock);
        WidgetTest::grabTo(host, QStringLiteral("es_setup_alert_bottom"));
    }

    // These rows stay unbound here: the form texts stay and the table informs.
    void junctionBoxButtonsAreRenamedOutOfTheBinding()
    {
        showPage("page_es_kx40_setup");
        const QStringList texts = {"-/-", "-/-", "NAVD", "-/-"};
        for (int i = 0; i < 4; ++i) {
            QPushButton* unused = button(QStringLiteral("Unused_btn_jb_setup_%1").arg(i));
            QVERIFY(unused);
            QCOMPARE(unused->parentWidget()->objectName(), QStringLiteral("grpBox_es_kx40_setup"));
            QCOMPARE(unused->text(), texts.at(i));
        }
        // The group holds only the four renamed buttons, and no bound IP button exists.
        QCOMPARE(child<QGroupBox>(QStringLiteral("grpBox_es_kx40_setup"))->findChildren<QPushButton*>().size(), 4);
        QVERIFY(!button(QStringLiteral("es_st_IP_KX40Setup_btn_s")));
        QCOMPARE(child<InformationWidget>(QStringLiteral("info_widget_jb_setup"))->table()->rowCount(), 10);
        WidgetTest::grabTo(host, QStringLiteral("es_setup_kx40"));
        // Not on Windows: the SFI buttons keep their unbound names and the table is empty.
        showPage("page_es_windowsscreen_setup");
        QVERIFY(button(QStringLiteral("WindowsLocalSfi_alternative_btn")));
        QVERIFY(button(QStringLiteral("WindowsPairedSfi_alternative_btn")));
        QCOMPARE(child<InformationWidget>(QStringLiteral("info_widget_windowsscreen"))->table()->rowCount(), 0);
        WidgetTest::grabTo(host, QStringLiteral("es_setup_windowsscreen"));
        showPage("page_es_aux_setup");
        // The aux page keeps six unbound buttons in its group.
        QCOMPARE(child<QGroupBox>(QStringLiteral("grpBox_es_aux_setup"))->findChildren<QPushButton*>().size(), 6);
        WidgetTest::grabTo(host, QStringLiteral("es_setup_aux"));
    }

    void printRowsFollowThePrinter()
    {
        showPage("page_es_print_setup");
        const QString echo = QStringLiteral("es_st_PrintEchoMarks_KX40Setup_btn");
        const QString channel = QStringLiteral("es_st_PrintChannel_KX40Setup_btn");
        const QString depth = QStringLiteral("es_st_PrintDepth_KX40Setup_btn");
        // The print channel row's label is matched by geometry and hidden state, not by name, so
        // this check pins down which label it is.
        QCOMPARE(rowLabel(channel)->objectName(), QStringLiteral("label_35"));
        QVERIFY(rowShown(echo));
        QVERIFY(!rowShown(channel));
        QVERIFY(rowShown(depth));
        QVERIFY(!rowShown(QStringLiteral("es_st_PrintGPS1_KX40Setup_btn")));
        QVERIFY(!rowShown(QStringLiteral("es_st_PrintGPS2_KX40Setup_btn")));
        WidgetTest::grabTo(host, QStringLiteral("es_setup_print_start"));

        ESKX40Setup* kx40 = root()->getKX40Setup();
        const int saved = kx40->getPrinter();
        // Printer 0 shows the echo-marks and channel rows, enabled, and hides the depth row; the
        // saved printer is restored at the end.
        kx40->setPrinter(0);
        QVERIFY(rowShown(echo) && button(echo)->isEnabled());
        QVERIFY(rowShown(channel) && button(channel)->isEnabled());
        QVERIFY(!rowShown(depth));
        WidgetTest::grabTo(host, QStringLiteral("es_setup_print_printer"));
        // Calls the visibility helper directly with 5, which hides and disables echo marks and
        // shows the depth row.
        screens->setVisible_LinePrinterButtons(5);
        QVERIFY(!rowShown(echo) && !button(echo)->isEnabled());
        QVERIFY(!rowShown(channel));
        QVERIFY(rowShown(depth) && button(depth)->isEnabled());
        kx40->setPrinter(saved);
    }

    void dialogReachesTheAutoTvgQuestion()
    {
        EsTransducerSetup* first = root()->getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1();
        const int saved = first->getTvgPercentage();
        // Uses a non-default TVG value on the first transducer so the dialog has a value to ask
        // about; the saved value is put back after Cancel.
        first->setTvgPercentage(40);
        screens->getAutoTvgDialogHandler()->openDialog();
        QVERIFY(host->getCustomDialog()->isVisible());
        QCOMPARE(host->getCustomDialog()->labelText(), AutoTvgDialogHandler::questionText());
        WidgetTest::touch(host->getCustomDialog()->cancelButton());
        first->setTvgPercentage(saved);
    }

    void initTwiceIsHarmless()
    {
        screens->init();
        screens->init();
        // Repeated init calls leave the stack at 12 pages.
        QCOMPARE(screens->getStack()->count(), 12);
    }
};

// The pages inside the whole main screen, with their buttons bound.
class EsSetupScreensBindingTest : public QObject
{
    Q_OBJECT
private:
    // Built before each test function and destroyed after it, so every test gets a full main
    // screen of its own.
    MainScreenFixture f;

private slots:
    void init() { f.build(); }
    void cleanup() { f.destroy(); }

    void boundRowsShowTheirValuesAndEveryPageIsDrawn()
    {
        auto* systems = f.child<QStackedWidget>("stacked_systems");
        auto* setup = f.child<QStackedWidget>("stacked_es_setup");
        f.button("config_button")->click();
        systems->setCurrentWidget(f.child("page_ES"));
        QPushButton* alertType = f.button("es_st_AlertType_AlertSetup_btn_3");
        const QStringList types = {"ALF", "ALR"};
        // The button shows ALF for type 0 and ALR for type 1; types.value gives an empty string
        // for any other type.
        QCOMPARE(alertType->text().trimmed(), types.value(ESDataClass::instance()->getESSetup()->getAlertSetup()->getAlertType()));
        QCOMPARE(f.button("Unused_btn_jb_setup_2")->text(), QStringLiteral("NAVD"));
        for (int i = 0; i < setup->count(); ++i) {
            setup->setCurrentIndex(i);
            // Processes pending events so that each newly current page is laid out before it is
            // grabbed.
            QCoreApplication::processEvents();
            WidgetTest::grabTo(f.screen, QStringLiteral("es_setup_page_%1_%2").arg(i).arg(setup->currentWidget()->objectName()));
        }
    }
};

ES_TEST_DISPLAY(EsSetupScreensTest)
ES_TEST_DISPLAY(EsSetupScreensBindingTest)
#include "essetupscreenstest.moc"
