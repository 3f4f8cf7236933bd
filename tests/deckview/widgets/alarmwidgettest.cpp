/*
 * Tests the main screen's alert bar against a fresh display alert list in each test. The helpers
 * change the alert records and then emit the list's update signal, as the link does. Each test
 * then reads what the bar shows: strip icons, blinking, open rows and button states, sizes and
 * stacking. It also reads the signals and list fields by which the bar asks the junction box to
 * silence or acknowledge. Priorities and states are passed as raw ints, so the rows' raw values
 * must follow the enum order named in their row labels.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "alerts/alertenums.h"
#include "settings/es_displayalerts.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "screens/customlayout.h"
#include "widgets/alarmwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using namespace AlertEnums;

namespace {
// The settings singleton is shared by every test, so resetStatus runs in both init and cleanup to
// keep one test's status from leaking into the next.
ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

// The status settings the bar reads: nothing simulated, sensor not muted,
// no test alarm, the junction box in normal mode.
void resetStatus()
{
    setup()->getDiagnosticsSetup()->setSimulateDepth(0);
    setup()->getDiagnosticsSetup()->setSource(0);
    setup()->getDiagnosticsSetup()->setTestAlarm(0);
    // The sensor mute setting is inverted: 1 means not muted and 0 means muted, as
    // statusIconsWithoutAlerts maps it.
    setup()->getTestScreenSetup()->setSensorMute(1);
    // The value 0 is normal mode; standbyKeepsAHiddenBarHidden sets 1 to test standby.
    setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(0);
}

// The names are kept in strip order, so every comparison of names also checks where each icon
// sits.
QStringList names(const QList<AlarmWidget::StripIcon>& icons)
{
    QStringList list;
    for (const AlarmWidget::StripIcon& icon : icons)
        list.append(icon.name);
    return list;
}
} // namespace

// The main screen's alert bar over the display's alert list, driven the way
// the junction box drives it: records change, then the list announces an update.
class AlarmWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    // Every record starts Normal, so only the records a test sets can show. The overlay lets mouse
    // events through, so touches reach the bar beneath it. m_clock restarts so the times given to
    // records begin again at one second.
    void init()
    {
        resetStatus();
        m_alerts = std::make_unique<ES_DisplayAlerts>(nullptr, QStringLiteral("ESAlerts"));
        for (int i = 0; i < m_alerts->getAlertCount(); ++i)
            m_alerts->getAlertByIndex(i)->setAlertState(Normal);
        m_screen = std::make_unique<TestMainScreen>();
        m_overlay = new QWidget(m_screen.get());
        m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_overlay->resize(m_screen->size());
        // The overlay is passed to the bar's constructor; staysUnderTheOverlayOnly checks that the
        // bar keeps itself stacked just below it.
        m_bar = new AlarmWidget(m_alerts.get(), m_screen.get(), m_overlay);
        m_bar->setBaseSize(640, 192);
        m_bar->resize(640, 192);
        m_bar->move(80, 0);
        // The base size is set before updateSizes, so the open bar's full size is 640 by 192 while
        // the screen keeps its base layout.
        m_bar->updateSizes();
        m_screen->show();
        // The test waits for the window to be exposed, so visibility checks and grabs see real
        // shown widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        m_clock = 0;
    }
    void cleanup()
    {
        // The screen, and with it the bar, goes first; the bar was given the alert list, so it
        // must not outlive it.
        m_screen.reset();
        m_alerts.reset();
        resetStatus();
    }

    void hiddenWithoutAlerts()
    {
        // With every record Normal and no status flag set, setAlarm has nothing to show.
        m_bar->setAlarm();
        QVERIFY(m_bar->isHidden());
        QVERIFY(m_bar->isMinimised());
        QVERIFY(m_bar->stripIcons().isEmpty());
    }

    // Raise, silence, acknowledge, transfer and clear one alarm: what the
    // strip and the list show at each step and what the bar asks of the
    // junction box.
    void scriptedAlarmSequence()
    {
        QSignalSpy dimming(m_bar, &AlarmWidget::changeDisplayDimming);
        QSignalSpy acks(m_bar, &AlarmWidget::ackAlerts);
        QSignalSpy silences(m_bar, &AlarmWidget::silenceAlerts);
        QSignalSpy ackTexts(m_alerts.get(), &ES_Alerts::AckFromDisplayChanged);
        QSignalSpy silenceWrites(m_alerts.get(), &ES_Alerts::SilenceAllFromDisplayChanged);

        // One unacknowledged alarm makes the bar visible and blinking, with one strip icon and one
        // request for the alarm brightness.
        publish("AlarmShallow", Alarm, ActiveUnacknowledged);
        QVERIFY(m_bar->isVisible());
        QVERIFY(m_bar->isBlinking());
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ "ActiveUnacknowledged" }));
        QCOMPARE(dimming.count(), 1);
        QCOMPARE(dimming.last().at(0).toBool(), true);
        WidgetTest::grabTo(m_screen.get(), "alarm_strip_raised");
        // One toggle blanks a blinking icon; the second toggle restores it before the bar is
        // opened.
        blink();
        QVERIFY(m_bar->stripIcons().isEmpty());
        blink();

        open();
        QVERIFY(!m_bar->isMinimised());
        QCOMPARE(m_bar->size(), m_bar->fullSize());
        QLabel* row = rowLabel("AlarmShallow");
        QVERIFY(row->isVisible());
        // The text is split at its dash into a title and a subtitle span, and the less-than sign
        // is escaped for the label's rich text.
        QCOMPARE(row->text(), QString("<span style='font-size:12pt;'>Shallow Water</span><br>"
                                      "<span style='font-size:10pt;'>Depth Below Keel &lt;</span>"));
        WidgetTest::grabTo(m_screen.get(), "alarm_list_raised");

        // Silence emits silenceAlerts once and also sets the list's silence-all field, which emits
        // its own change signal.
        WidgetTest::touch(button("silence_btn"));
        QCOMPARE(silences.count(), 1);
        QCOMPARE(silenceWrites.count(), 1);
        QVERIFY(m_alerts->getSilenceAllFromDisplay());
        // Silenced still blinks, but no longer asks for the alarm brightness.
        publish("AlarmShallow", Alarm, ActiveSilenced);
        QVERIFY(m_bar->isBlinking());
        // The last brightness request turns to false once the alarm is silenced.
        QCOMPARE(dimming.last().at(0).toBool(), false);
        QVERIFY(ackButton("AlarmShallow")->isEnabled());
        WidgetTest::grabTo(m_screen.get(), "alarm_list_silenced");

        WidgetTest::touch(ackButton("AlarmShallow"));
        QCOMPARE(acks.count(), 1);
        QCOMPARE(ackTexts.count(), 1);
        // The full record text is what is sent for acknowledgement; acknowledgementTexts covers
        // texts with other dash counts.
        QCOMPARE(m_alerts->getAckFromDisplay(), QString("Shallow Water-Depth Below Keel <"));
        // The bar changes nothing itself: the row stays until the junction box answers.
        QCOMPARE(record("AlarmShallow")->getAlertState(), int(ActiveSilenced));
        publish("AlarmShallow", Alarm, ActiveAcknowledged);
        // Once acknowledged, the alarm no longer blinks and its ACK is disabled, so it cannot be
        // sent twice.
        QVERIFY(!m_bar->isBlinking());
        QVERIFY(!ackButton("AlarmShallow")->isEnabled());
        WidgetTest::grabTo(m_screen.get(), "alarm_list_acknowledged");

        WidgetTest::touch(button("exit_btn"));
        QVERIFY(m_bar->isMinimised());
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ "ActiveAcknowedged" }));
        publish("AlarmShallow", Alarm, ActiveResponsibilityTransferred);
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ "ActiveResponsibilityTransfered" }));
        QVERIFY(!m_bar->isBlinking());
        WidgetTest::grabTo(m_screen.get(), "alarm_strip_transferred");

        // Normal hides the bar again. The counts below show that no state change made the bar send
        // a further silence or acknowledgement.
        publish("AlarmShallow", Alarm, Normal);
        QVERIFY(m_bar->isHidden());
        QVERIFY(m_bar->stripIcons().isEmpty());
        QCOMPARE(acks.count(), 1);
        QCOMPARE(silences.count(), 1);
    }

    // Every priority and state: the strip's icon, whether it blinks, and
    // whether the alert asks for the alarm brightness (only unacknowledged ones).
    void iconsAndBlinking_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("blinks");
        QTest::addColumn<bool>("dims");
        // The row labels name priorities 0, 1 and 2 as alarm, warning and caution, and states 0 to
        // 4 as unacknowledged, silenced, rectified, acknowledged and transferred. Both columns are
        // cast straight to the records' ints.
        QTest::newRow("alarm unacknowledged") << 0 << 0 << "ActiveUnacknowledged" << true << true;
        QTest::newRow("alarm silenced") << 0 << 1 << "ActiveSilenced" << true << false;
        QTest::newRow("alarm rectified") << 0 << 2 << "RectifiedUnacknowledged" << true << true;
        QTest::newRow("alarm acknowledged") << 0 << 3 << "ActiveAcknowedged" << false << false;
        QTest::newRow("alarm transferred") << 0 << 4 << "ActiveResponsibilityTransfered" << false << false;
        QTest::newRow("warning unacknowledged") << 1 << 0 << "W_ActiveUnacknowledged" << true << true;
        QTest::newRow("warning silenced") << 1 << 1 << "W_ActiveSilenced" << true << false;
        QTest::newRow("warning rectified") << 1 << 2 << "W_RectifiedUnacknowledged" << true << true;
        QTest::newRow("warning acknowledged") << 1 << 3 << "W_ActiveAcknowedged" << false << false;
        QTest::newRow("caution unacknowledged") << 2 << 0 << "ActiveCaution" << false << true;
        QTest::newRow("caution acknowledged") << 2 << 3 << "ActiveCaution" << false << false;
    }
    void iconsAndBlinking()
    {
        QFETCH(int, priority);
        QFETCH(int, state);
        QFETCH(QString, icon);
        QFETCH(bool, blinks);
        QFETCH(bool, dims);
        QSignalSpy dimming(m_bar, &AlarmWidget::changeDisplayDimming);
        publish("AlertDeep", priority, state);
        // A single active record always gives exactly one strip icon.
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ icon }));
        // The timer runs while the alert waits for the operator, even when
        // its icon (a caution's) stays steady.
        QCOMPARE(m_bar->isBlinking(), state < 3);
        if (m_bar->isBlinking()) {
            blink();
            // After one toggle a blinking icon is gone, while a caution's steady icon stays.
            QCOMPARE(m_bar->stripIcons().isEmpty(), blinks);
            blink();
        }
        QCOMPARE(dimming.count(), dims ? 1 : 0);
        open();
        // Cautions have no ACK button; for the other priorities the button is enabled only until
        // the alert is acknowledged.
        QCOMPARE(!ackButton("AlertDeep")->isHidden(), priority != Caution);
        if (priority != Caution)
            QCOMPARE(ackButton("AlertDeep")->isEnabled(), state < 3);
    }

    // A state from the link outside the known ones never reaches the icon
    // tables: beside a real alarm only the alarm shows, strip and list.
    void unknownStatesFromTheLink_data()
    {
        QTest::addColumn<int>("state");
        // These are state values outside the known ones, including both int extremes, so that no
        // table lookup can be reached by overflow or a negative index.
        QTest::newRow("minus one") << -1;
        QTest::newRow("most negative") << std::numeric_limits<int>::min();
        QTest::newRow("one past normal") << 6;
        QTest::newRow("largest") << std::numeric_limits<int>::max();
    }
    void unknownStatesFromTheLink()
    {
        QFETCH(int, state);
        publish("AlarmShallow", Alarm, ActiveAcknowledged);
        publish("AlertDeep", Warning, state);
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ "ActiveAcknowedged" }));
        QVERIFY(!m_bar->isBlinking());
        open();
        // Rendering the open bar makes its paint code also run while the unknown record is
        // present.
        m_bar->grab();
        QVERIFY(rowLabel("AlarmShallow")->isVisible());
        QVERIFY(!rowLabel("AlertDeep")->isVisible());
    }

    void worstOfEachPriorityInItsSlot()
    {
        // These records are changed without an update; the publish that follows makes the bar read
        // all four at once.
        setRecord("AlarmShallow", Alarm, ActiveAcknowledged);
        setRecord("AlertDeep", Warning, ActiveAcknowledged);
        setRecord("AlertBottomLost", Warning, ActiveUnacknowledged);
        publish("AlertUnsynchronizedClock", Caution, ActiveUnacknowledged);
        const QList<AlarmWidget::StripIcon> icons = m_bar->stripIcons();
        // There is one icon per priority, in alarm, warning and caution order. Of the two
        // warnings, the unacknowledged one wins over the acknowledged one.
        QCOMPARE(names(icons), QStringList({ "ActiveAcknowedged", "W_ActiveUnacknowledged", "ActiveCaution" }));
        QCOMPARE(icons.at(0).x, 15);
        // Icons of 100 pixels drawn at half size.
        QCOMPARE(icons.at(1).x, 15 + 100 / 2);
        // Each later slot steps by 100 times 1.05 times 2 times 0.5, which is 105, so the third
        // slot sits at x 120.
        QCOMPARE(icons.at(2).x, int(15 + 100 * 1.05 * 2 * 0.5));
        // Only the unacknowledged warning blinks; the alarm stays, the caution never blinks.
        blink();
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ "ActiveAcknowedged", "ActiveCaution" }));
        // 640 times 0.3 times 3.27 times 0.55 gives a width of 345, and 192 times 0.7 gives a
        // height of 134. The width factor in these tests is 0.27 plus one per strip icon: 0.27
        // with none, 1.27 with one and 3.27 with three.
        QCOMPARE(m_bar->minimisedSize(), QSize(int(640 * 0.3 * 3.27 * 0.55), int(192 * 0.7)));
        WidgetTest::grabTo(m_screen.get(), "alarm_strip_three");
    }

    void statusIconsWithoutAlerts_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("simulate");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("testAlarm");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<bool>("visible");
        QTest::newRow("sensor muted") << true << 0 << 0 << false << QStringList({ "MuteIcon" }) << true;
        QTest::newRow("simulation in the junction box") << false << 2 << 0 << false << QStringList({ "SimulatorIcon" })
                                                        << true;
        // Simulation with a source other than 0 shows no icon, so the bar stays hidden.
        QTest::newRow("simulation elsewhere") << false << 2 << 1 << false << QStringList() << false;
        // A test alarm alone gives the bar nothing to show.
        QTest::newRow("test alarm alone") << false << 0 << 0 << true << QStringList() << false;
    }
    void statusIconsWithoutAlerts()
    {
        QFETCH(bool, muted);
        QFETCH(int, simulate);
        QFETCH(int, source);
        QFETCH(bool, testAlarm);
        QFETCH(QStringList, icons);
        QFETCH(bool, visible);
        setup()->getTestScreenSetup()->setSensorMute(muted ? 0 : 1);
        setup()->getDiagnosticsSetup()->setSimulateDepth(simulate);
        setup()->getDiagnosticsSetup()->setSource(source);
        setup()->getDiagnosticsSetup()->setTestAlarm(testAlarm ? 1 : 0);
        m_bar->setAlarm();
        QCOMPARE(m_bar->isVisible(), visible);
        QCOMPARE(names(m_bar->stripIcons()), icons);
        if (visible) {
            // With one status icon, the size is 640 times 0.3 times 1.27 times 0.55, which
            // truncates to 134, and 192 times 0.7, which gives 134.
            QCOMPARE(m_bar->size(), QSize(int(640 * 0.3 * 1.27 * 0.55), int(192 * 0.7)));
            // Nothing to open: the strip only shows the status.
            WidgetTest::touch(button("bar_btn"));
            QVERIFY(m_bar->isMinimised());
            WidgetTest::grabTo(m_screen.get(), QStringLiteral("alarm_strip_") + (muted ? "muted" : "simulation"));
        }
    }

    void statusIconBesideAnAlert()
    {
        setup()->getTestScreenSetup()->setSensorMute(0);
        publish("AlertDeep", Warning, ActiveAcknowledged);
        QCOMPARE(names(m_bar->stripIcons()), QStringList({ "W_ActiveAcknowedged", "MuteIcon" }));
        // The alert icon counts one and the mute icon counts half, so the total is 1.5.
        QCOMPARE(m_bar->numberOfClickableIcons(), 1.5f);
    }

    // Three rows per page; the arrows page one row at a time, and the first
    // row returns to the top when the list shrinks to one page.
    void pagingThroughFourAlerts()
    {
        setRecord("AlertDeep", Warning, ActiveUnacknowledged, "Deep Water-Depth Below Keel >");
        setRecord("AlertBottomLost", Warning, ActiveUnacknowledged, "Lost Bottom-No Depth Detected");
        setRecord("AlertPowerFailure", Warning, ActiveUnacknowledged, "Power Fail DC-Voltage Too Low < 12V");
        publish("AlertPowerReduction", Warning, ActiveUnacknowledged, "Power Reduction 24V");
        open();
        QCOMPARE(visibleRows(), 3);
        QPushButton* up = button("up_btn");
        QPushButton* down = button("down_btn");
        QVERIFY(up->isVisible() && down->isVisible());
        // The first page is showing, so paging up is disabled while down is enabled.
        QVERIFY(!up->isEnabled() && down->isEnabled());
        const QString firstShown = firstVisibleRowText();
        WidgetTest::grabTo(m_screen.get(), "alarm_list_four");
        WidgetTest::touch(down);
        // One touch moves the window by one row; with four rows and three per page, a first row of
        // 1 is already the last page.
        QCOMPARE(m_bar->firstRow(), 1);
        QVERIFY(up->isEnabled() && !down->isEnabled());
        QCOMPARE(visibleRows(), 3);
        QVERIFY(firstVisibleRowText() != firstShown);
        WidgetTest::touch(down);
        // Down is already disabled, so a further touch cannot move past the end.
        QCOMPARE(m_bar->firstRow(), 1);
        publish("AlertPowerReduction", Warning, Normal);
        // Clearing the fourth alert leaves one page, so the first row returns to 0 and both arrows
        // are hidden.
        QCOMPARE(m_bar->firstRow(), 0);
        QVERIFY(up->isHidden() && down->isHidden());
        QCOMPARE(visibleRows(), 3);
    }

    // An alarm that waits for acknowledgement is never pushed off the first
    // page by records the list keeps in front of it.
    void unacknowledgedAlarmStaysOnTop()
    {
        setRecord("AlertDeep", Warning, ActiveSilenced, "Deep Water-Depth Below Keel >");
        setRecord("AlertBottomLost", Warning, ActiveSilenced, "Lost Bottom-No Depth Detected");
        publish("AlertPowerFailure", Warning, ActiveSilenced, "Power Fail DC-Voltage Too Low < 12V");
        publish("AlarmShallow", Alarm, ActiveUnacknowledged);
        // The list itself keeps the silenced records at its head.
        QCOMPARE(m_alerts->getAlertByIndex(0)->getAlertState(), int(ActiveSilenced));
        open();
        QLabel* alarm = rowLabel("AlarmShallow");
        QVERIFY(alarm->isVisible());
        // The first row's y is int((0 / 5.5 + 0.055) * 192), which is int(10.56), giving 10.
        QCOMPARE(alarm->y(), int((0 / 5.5 + 1 * 0.055) * 192));
        QVERIFY(ackButton("AlarmShallow")->isEnabled());
        WidgetTest::grabTo(m_screen.get(), "alarm_list_alarm_on_top");
    }

    void acknowledgementTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("twoLines");
        QTest::newRow("two lines") << "Shallow Water-Depth Below Keel <" << "Shallow Water-Depth Below Keel <" << true;
        QTest::newRow("one line") << "Power Reduction 24V" << "Power Reduction 24V" << false;
        // Only the text before the second dash is sent, so "A-B-C" goes out as "A-B", split over
        // two lines.
        QTest::newRow("two dashes") << "A-B-C" << "A-B" << true;
    }
    void acknowledgementTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QFETCH(bool, twoLines);
        publish("AlarmShallow", Alarm, ActiveUnacknowledged, text);
        open();
        QCOMPARE(rowLabel("AlarmShallow")->text().contains("<br>"), twoLines);
        QSignalSpy acks(m_bar, &AlarmWidget::ackAlerts);
        WidgetTest::touch(ackButton("AlarmShallow"));
        QCOMPARE(acks.count(), 1);
        QCOMPARE(m_alerts->getAckFromDisplay(), sent);
    }

    void standbyKeepsAHiddenBarHidden()
    {
        setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(1);
        publish("AlarmShallow", Alarm, ActiveUnacknowledged);
        // In standby mode, even an unacknowledged alarm leaves the hidden bar hidden.
        QVERIFY(m_bar->isHidden());
        setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(0);
        // Changing the mode is not an update from the list, so the bar is asked again directly.
        m_bar->setAlarm();
        QVERIFY(m_bar->isVisible());
    }

    void staysUnderTheOverlayOnly()
    {
        auto* page = new QWidget(m_screen.get());
        page->show();
        // A page raised after the bar exists would cover it unless the bar restacks itself on the
        // next update.
        page->raise();
        m_overlay->raise();
        publish("AlarmShallow", Alarm, ActiveUnacknowledged);
        const QObjectList children = m_screen->children();
        // Qt keeps a widget's children in stacking order, so the bar must sit immediately below
        // the overlay and above the page.
        QCOMPARE(children.indexOf(m_bar) + 1, children.indexOf(m_overlay));
        QVERIFY(children.indexOf(page) < children.indexOf(m_bar));
    }

    void iconScaleFollowsTheDigitalFont()
    {
        ESRuntimeScreenSetup* pageA = ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetupA();
        publish("AlarmShallow", Alarm, ActiveAcknowledged);
        pageA->setDigitalFontSize(3);
        QCOMPARE(m_bar->iconScale(), 1.0f);
        // At scale 1.0 the width is 640 times 0.3 times 1.27 times 1.0, which truncates to 243.
        QCOMPARE(m_bar->minimisedSize().width(), int(640 * 0.3 * 1.27 * 1.0));
        m_bar->setAlarm();
        WidgetTest::grabTo(m_screen.get(), "alarm_strip_large");
        pageA->setDigitalFontSize(1);
        QCOMPARE(m_bar->iconScale(), 0.5f);
    }

    // The open list follows the main screen's layout factors; the strip
    // takes its share of it.
    void sizesFollowTheLayoutFactors()
    {
        {
            CustomLayout layout(nullptr, QSize(800, 480));
            layout.resize(1000, 720);
            layout.show();
            QVERIFY(QTest::qWaitForWindowExposed(&layout));
            m_bar->updateSizes();
            // The open bar scales the base 640 by 192 by the layout's factors: 640 times 1000 over
            // 800 gives 800, and 192 times 720 over 480 gives 288.
            QCOMPARE(m_bar->fullSize(), QSize(800, 288));
            // With no icon, the width is 800 times 0.3 times 0.27 times 0.55, which gives 35, and
            // the height is 288 times 0.7, which gives 201.
            QCOMPARE(m_bar->minimisedSize(), QSize(int(800 * 0.3 * 0.27 * 0.55), int(288 * 0.7)));
            layout.resize(800, 480);
            QTest::qWait(1);
        }
        // Once the layout is resized back to its base size and destroyed, updating again returns
        // the bar to 640 by 192.
        m_bar->updateSizes();
        QCOMPARE(m_bar->fullSize(), QSize(640, 192));
    }

    void helpAsksForTheDiagnostics()
    {
        publish("AlarmShallow", Alarm, ActiveAcknowledged);
        open();
        QSignalSpy help(m_bar, &AlarmWidget::navigateToDiagnosticSetup);
        WidgetTest::touch(button("help_btn"));
        QCOMPARE(help.count(), 1);
    }

private:
    SerializableAlertInfo* record(const char* name)
    {
        // Records are found by object name, which is the name passed to every helper.
        return m_alerts->findChild<SerializableAlertInfo*>(QLatin1String(name));
    }
    // This is the record's position in the list, not on screen; rows and ACK buttons are named by
    // it. It returns -1 for an unknown name, and lookups by that index then find nothing.
    int indexOf(const char* name)
    {
        const int count = m_alerts->getAlertCount();
        for (int i = 0; i < count; ++i)
            if (m_alerts->getAlertByIndex(i) == record(name))
                return i;
        return -1;
    }
    void setRecord(const char* name, int priority, int state, const QString& text = QString())
    {
        SerializableAlertInfo* alert = record(name);
        alert->setAlertPriority(priority);
        alert->setAlertState(state);
        // An empty text falls back to the shallow alarm's two-part text, so every record has a
        // dash-split title.
        alert->setAlertText(text.isEmpty() ? QStringLiteral("Shallow Water-Depth Below Keel <") : text);
        // Each call gets a time one second later than the call before it, so records set later are
        // always the newer ones.
        alert->setTimeOfActiveUnack(QDateTime::fromMSecsSinceEpoch(++m_clock * 1000, Qt::UTC));
    }
    // One update from the junction box.
    void publish(const char* name, int priority, int state, const QString& text = QString())
    {
        setRecord(name, priority, state, text);
        // The bar only reacts to this signal; setRecord alone changes nothing on screen.
        emit m_alerts->dataReceivedFromCommunication();
    }
    // This invokes the blink slot directly, so one call is exactly one toggle and the test need
    // not wait for a timer.
    void blink() { QMetaObject::invokeMethod(m_bar, "toggleIcon"); }
    void open()
    {
        WidgetTest::touch(button("bar_btn"));
        QVERIFY(!m_bar->isMinimised());
    }
    QPushButton* button(const char* name) { return m_bar->findChild<QPushButton*>(QLatin1String(name)); }
    QLabel* rowLabel(const char* name)
    {
        return m_bar->findChild<QLabel*>(QStringLiteral("row_label_%1").arg(indexOf(name)));
    }
    QPushButton* ackButton(const char* name)
    {
        return m_bar->findChild<QPushButton*>(QStringLiteral("ack_btn_%1").arg(indexOf(name)));
    }
    int visibleRows()
    {
        int shown = 0;
        // All visible labels in the bar are counted, so this assumes the row labels are the only
        // visible labels while the bar is open.
        for (QLabel* label : m_bar->findChildren<QLabel*>())
            shown += label->isVisible();
        return shown;
    }
    QString firstVisibleRowText()
    {
        QLabel* top = nullptr;
        // The text of the topmost visible label by y, or empty if none shows.
        for (QLabel* label : m_bar->findChildren<QLabel*>())
            if (label->isVisible() && (!top || label->y() < top->y()))
                top = label;
        return top ? top->text() : QString();
    }

    std::unique_ptr<ES_DisplayAlerts> m_alerts;
    std::unique_ptr<TestMainScreen> m_screen;
    QWidget* m_overlay = nullptr;
    AlarmWidget* m_bar = nullptr;
    qint64 m_clock = 0;
};

ES_TEST_DISPLAY(AlarmWidgetTest)
#include "alarmwidgettest.moc"
