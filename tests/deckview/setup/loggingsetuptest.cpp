/*
 * Exercises the logging setup screen through touches and signals: moving between its navigation
 * page and the history and communications pages, the title each page announces, the tabs inside
 * communications, and how an inner page borrows the main screen's config button as a way back. A
 * data-driven test then checks that each setting button found by its object name is bound to the
 * matching EnumPropertyInfo, that a tap steps the value and relabels the button, and that a
 * setting of the es tree is sent out as a string.
 */
#include "testregistry.h"
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "nmea/signalemitter.h"
#include "settings/serializableclass.h"
#include "setup/eshistoryscreen.h"
#include "setup/esloggingsetupscreen.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QStackedWidget>

// The logging setup page: its pages and titles, the config button as the
// way back, and the settings behind its buttons.
class LoggingSetupScreenTest : public QObject
{
    Q_OBJECT
private slots:
    // The spy is attached before show, and the three titles are the history page, the return to
    // navigation and the communications page, so showing the window emits none.
    void titlesFollowThePageShown()
    {
        TestMainScreen window;
        auto* screen = new ESLoggingSetupScreen(&window);
        SetupScreens::setButtonPointersForSetupPropertyInfos(screen);
        QSignalSpy titles(screen, &ESLoggingSetupScreen::signalRightTitleLabelText);
        window.show();
        QCOMPARE(screen->pages()->currentIndex(), 0);
        // Page 0 carries its title in its accessibleDescription.
        QCOMPARE(screen->pages()->currentWidget()->accessibleDescription(), QStringLiteral("Logging Setup"));
        WidgetTest::grabTo(&window, QStringLiteral("logging_navigation_page"));
        WidgetTest::touch(screen->findChild<QPushButton*>("history_setup_btn"));
        QCOMPARE(screen->pages()->currentIndex(), 1);
        WidgetTest::grabTo(&window, QStringLiteral("logging_history_page"));
        screen->navigateBackToNavigationPage();
        WidgetTest::touch(screen->findChild<QPushButton*>("communications_setup_btn"));
        QCOMPARE(screen->pages()->currentIndex(), 2);
        QCOMPARE(titles.count(), 3);
        QStringList shown;
        for (const QList<QVariant>& title : titles)
            shown.append(title.at(0).toString());
        QCOMPARE(shown, QStringList({"History Logging", "Logging Setup", "Communications Logging"}));
    }

    // The communications page opens on the input tab; error is page 2 and output page 1, and
    // touching error unchecks input.
    void communicationsTabs()
    {
        TestMainScreen window;
        auto* screen = new ESLoggingSetupScreen(&window);
        SetupScreens::setButtonPointersForSetupPropertyInfos(screen);
        window.show();
        WidgetTest::touch(screen->findChild<QPushButton*>("communications_setup_btn"));
        QVERIFY(screen->findChild<QPushButton*>("input_nav_btn")->isChecked());
        QCOMPARE(screen->commsPages()->currentIndex(), 0);
        WidgetTest::grabTo(&window, QStringLiteral("logging_comms_input"));
        WidgetTest::touch(screen->findChild<QPushButton*>("error_nav_btn"));
        QCOMPARE(screen->commsPages()->currentIndex(), 2);
        QVERIFY(!screen->findChild<QPushButton*>("input_nav_btn")->isChecked());
        WidgetTest::grabTo(&window, QStringLiteral("logging_comms_errors"));
        WidgetTest::touch(screen->findChild<QPushButton*>("output_nav_btn"));
        QCOMPARE(screen->commsPages()->currentIndex(), 1);
        // The tab is kept when the operator goes back and returns.
        screen->navigateBackToNavigationPage();
        WidgetTest::touch(screen->findChild<QPushButton*>("communications_setup_btn"));
        QCOMPARE(screen->commsPages()->currentIndex(), 1);
    }

    // An inner page takes the config button over until the way back.
    void theConfigButtonLeadsBackOnce()
    {
        // With an inner page open, a config tap returns to page 0 and leaves f.side() unchanged,
        // so the main screen did not act on it; the tap after that reaches the main screen again.
        // Opening history, going back and opening communications must leave a single hook, so one
        // configButtonClicked gives one page change, not two.
        MainScreenFixture f;
        f.build();
        auto* screen = new ESLoggingSetupScreen(f.screen);
        screen->show();
        screen->raise();
        const int side = f.side();
        WidgetTest::touch(screen->findChild<QPushButton*>("history_setup_btn"));
        QCOMPARE(screen->pages()->currentIndex(), 1);
        MainScreenFixture::tap(f.button("config_button"));
        QCOMPARE(screen->pages()->currentIndex(), 0);
        QCOMPARE(f.side(), side);
        // Released: the next press moves the main screen again.
        MainScreenFixture::tap(f.button("config_button"));
        QVERIFY(f.side() != side);
        QCOMPARE(screen->pages()->currentIndex(), 0);
        // Two openings still give one way back.
        WidgetTest::touch(screen->findChild<QPushButton*>("history_setup_btn"));
        screen->navigateBackToNavigationPage();
        WidgetTest::touch(screen->findChild<QPushButton*>("communications_setup_btn"));
        QSignalSpy back(screen->pages(), &QStackedWidget::currentChanged);
        emit f.screen->configButtonClicked();
        QCOMPARE(back.count(), 1);
        delete screen;
        f.destroy();
    }

    // Builds one row per bound button. Each pair gives property and object of the es tree; the
    // last four rows name their buttons in full: three ls settings of OtherLocalSettings and the
    // history Recording setting.
    void boundSettings_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("object");
        const QList<QStringList> rows{
            {"LogToDevice", "HistorySetup"},   {"LongTermLogging", "HistorySetup"}, {"EchogramPdfLogging", "HistorySetup"},
            {"MarksPdfLogging", "HistorySetup"}, {"Mode", "HistorySetup"},        {"RawDataLogging", "HistorySetup"},
            {"LogToDevice", "CommonLoggingSetup"}, {"Nmea1", "InputLoggingSetup"}, {"Nmea2", "InputLoggingSetup"},
            {"Nmea3", "InputLoggingSetup"},    {"NmeaUdp", "InputLoggingSetup"},   {"Nmea1", "OutputLoggingSetup"},
            {"Nmea2", "OutputLoggingSetup"},   {"Nmea3", "OutputLoggingSetup"},    {"NmeaUdp", "OutputLoggingSetup"},
            {"Nmea1", "ErrorLoggingSetup"},    {"Nmea2", "ErrorLoggingSetup"},     {"Nmea3", "ErrorLoggingSetup"},
            {"NmeaUdp", "ErrorLoggingSetup"},  {"UdpNmeaDatagram", "ErrorLoggingSetup"},
            {"UdpBinaryDatagram", "ErrorLoggingSetup"}};
        for (const QStringList& row : rows) {
            // For example {"Nmea1", "InputLoggingSetup"} becomes
            // es_st_Nmea1_InputLoggingSetup_btn, which is also the row name.
            const QString name = QStringLiteral("es_st_%1_%2_btn").arg(row.at(0), row.at(1));
            QTest::newRow(qPrintable(name)) << name << "es" << row.at(0) << row.at(1);
        }
        QTest::newRow("history show marks") << "ls_st_ShowMarksOnHistoryScreen_OtherLocalSettings_btn" << "ls"
                                            << "ShowMarksOnHistoryScreen" << "OtherLocalSettings";
        QTest::newRow("history mark type") << "ls_st_MarkTypeToShowOnHistoryScreen_OtherLocalSettings_btn" << "ls"
                                           << "MarkTypeToShowOnHistoryScreen" << "OtherLocalSettings";
        QTest::newRow("history range") << "ls_st_HistoryRange_OtherLocalSettings_btn" << "ls" << "HistoryRange"
                                       << "OtherLocalSettings";
        QTest::newRow("history recording") << "es_st_Recording_HistorySetup_btn" << "es" << "Recording"
                                           << "HistorySetup";
    }
    // Each button is bound by its name; a tap steps its setting, and a
    // setting shared with the junction box is sent.
    void boundSettings()
    {
        QFETCH(QString, button);
        QFETCH(QString, tree);
        QFETCH(QString, property);
        QFETCH(QString, object);
        TestMainScreen window;
        auto* logging = new ESLoggingSetupScreen(&window);
        auto* history = new ESHistoryScreen(&window);
        // Both screens are bound so the search over the window can find the button on either; the
        // logging screen reports 21 and the history screen 5.
        QCOMPARE(SetupScreens::setButtonPointersForSetupPropertyInfos(logging), 21);
        QCOMPARE(SetupScreens::setButtonPointersForSetupPropertyInfos(history), 5);
        auto* info = qobject_cast<EnumPropertyInfo*>(
            ESDataInfoClass::instance()->getSetupPropertyInfo(tree, property, object));
        QVERIFY(info);
        QPushButton* bound = window.findChild<QPushButton*>(button);
        QVERIFY(bound);
        QCOMPARE(info->getButton(), bound);
        QCOMPARE(bound->text(), info->text());

        window.show();
        // Walks up from the button and, at each level whose parent is a stacked widget, makes that
        // level the current page, so the button is on shown pages before it is touched.
        for (QWidget* p = bound; p; p = p->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                stack->setCurrentWidget(p);
        }
        const int before = info->getCurrentIndex();
        // The spy on the shared emitter is set up before the tap so the string the tap sends is
        // caught.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        WidgetTest::touch(bound);
        QVERIFY(info->getCurrentIndex() != before);
        QCOMPARE(bound->text(), info->text());
        // Only es settings are checked for sending: exactly one string, and it names the property;
        // ls settings are not checked either way.
        if (tree == QLatin1String("es")) {
            QCOMPARE(sent.count(), 1);
            QVERIFY(sent.first().at(0).toString().contains(property));
        }
        // Puts the old value back because the settings outlive the test.
        info->setCurrentIndex(before);
    }
};

ES_TEST_DISPLAY(LoggingSetupScreenTest)
#include "loggingsetuptest.moc"
