/*
 * Tests the BasicAlert state machine with Qt Test: each state against each operator event, the
 * escalation, silence and delayed-notice time-outs, and the revision, escalation and instance
 * counters. Helpers in the anonymous namespace build an alert with fixed settings, bring it to a
 * starting state by the warning path, apply events by name and fire time-outs by invoking their
 * slots by name. The state is checked through the getters, and the sentences through QSignalSpy on
 * alrStateChanged and stateChanged, where argument 0 is the identifier, 1 the instance number and
 * 2 the state. Escalations fire only through these invocations, never by waiting on a timer.
 */
#include "alerts/basicalert.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace AlertEnums;

namespace
{
// The events of the transition table, by name.
void apply(BasicAlert& alert, const QString& event)
{
    // An unknown event name calls nothing, so the alert is left as it was.
    if (event == "raise")
        alert.raiseAlert();
    else if (event == "clear")
        alert.clearAlert();
    else if (event == "acknowledge")
        alert.acknowledgeAlert();
    else if (event == "silence")
        alert.silenceAlert();
    else if (event == "transfer")
        alert.transferResponsibility();
}

// Brings a new warning to a state by the operator's ordinary path.
void reach(BasicAlert& alert, AlertState state)
{
    // Every path starts from a new alert under its construction priority, so silencing, clearing
    // to RectifiedUnacknowledged and transferring work even when a test later switches to a
    // priority that refuses them. Normal and any other state fall to the default and leave the new
    // alert untouched.
    switch (state) {
    case ActiveUnacknowledged:
        alert.raiseAlert();
        break;
    case ActiveSilenced:
        alert.raiseAlert();
        alert.silenceAlert();
        break;
    case RectifiedUnacknowledged:
        alert.raiseAlert();
        alert.clearAlert();
        break;
    case ActiveAcknowledged:
        alert.raiseAlert();
        alert.acknowledgeAlert();
        break;
    case ActiveResponsibilityTransferred:
        alert.raiseAlert();
        alert.transferResponsibility();
        break;
    default:
        break;
    }
}

// Time-outs are driven by calling them as their timers would.
void fire(BasicAlert& alert, const char* timeout)
{
    // invokeMethod finds the time-out by its name at run time, so a renamed slot fails here rather
    // than at compile time.
    QVERIFY(QMetaObject::invokeMethod(&alert, timeout));
}

// Every alert here has no parent, is CatB and passes 60 as its last argument. Only identifier,
// priority, escalation type and rectifiedNeedsAck vary.
std::unique_ptr<BasicAlert> makeAlert(
    int identifier, AlertPriority priority, AlertEscalationType escalation, bool rectifiedNeedsAck = true)
{
    return std::make_unique<BasicAlert>(nullptr, identifier, priority, CatB, escalation, rectifiedNeedsAck, 60);
}
} // namespace

// The alert state machine: every state against every event, the timers and
// the counters.
class BasicAlertTest : public QObject
{
    Q_OBJECT
private slots:
    // Each table row gives a start state followed by its results for raise, clear, acknowledge,
    // silence and transfer. The loops turn it into 6 states × 5 events × 2 priorities = 60 rows
    // with rectifiedNeedsAck true. For example, row RU with acknowledge expects Normal, and with
    // raise expects ActiveUnacknowledged.
    void transitions_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("rectifiedNeedsAck");
        QTest::addColumn<int>("to");
        const QStringList events { "raise", "clear", "acknowledge", "silence", "transfer" };
        const int AU = ActiveUnacknowledged, AS = ActiveSilenced, RU = RectifiedUnacknowledged,
                  AA = ActiveAcknowledged, AT = ActiveResponsibilityTransferred, N = Normal;
        // One row per state: the result of raise, clear, acknowledge, silence, transfer.
        const QList<QList<int>> warning {
            { AU, AU, RU, AA, AS, AT },
            { AS, AS, RU, AA, AS, AT },
            { RU, AU, RU, N, RU, N },
            { AA, AA, N, AA, AA, AT },
            { AT, AU, N, AA, AT, AT },
            { N, AU, N, N, N, N },
        };
        for (const QList<int>& row : warning) {
            for (int e = 0; e < events.size(); ++e) {
                for (int priority : { int(Alarm), int(Warning) }) {
                    // States and priorities are used directly as indexes into the string lists,
                    // giving names such as "<state> raise <priority>".
                    const QString name = QString("%1 %2 %3").arg(AlertStateStringValues.at(row.at(0)),
                        events.at(e), AlertPriorityStringValues.at(priority));
                    // The result for event e sits at e + 1 because column 0 holds the start state.
                    QTest::newRow(qPrintable(name)) << row.at(0) << events.at(e) << priority << true << row.at(e + 1);
                }
            }
        }
        // Without the need for acknowledgement, clearing an active warning skips
        // RectifiedUnacknowledged and goes straight to Normal.
        QTest::newRow("unacknowledged cleared, no acknowledgement needed") << AU << "clear" << int(Warning) << false << N;
        QTest::newRow("silenced cleared, no acknowledgement needed") << AS << "clear" << int(Warning) << false << N;
        // Caution, emergency alarm and an unknown priority (a misspelt
        // descriptor) take no acknowledge, silence or transfer.
        for (int priority : { int(Caution), int(EmergencyAlarm), 4 }) {
            // Priority 4 is named by hand because it is not used as an index into
            // AlertPriorityStringValues.
            const QString p = priority == 4 ? QString("priority 4") : AlertPriorityStringValues.at(priority);
            QTest::newRow(qPrintable(p + " unacknowledged cleared")) << AU << "clear" << priority << true << N;
            for (const QString event : { "acknowledge", "silence", "transfer" }) {
                QTest::newRow(qPrintable(p + " unacknowledged " + event)) << AU << event << priority << true << AU;
                QTest::newRow(qPrintable(p + " rectified " + event)) << RU << event << priority << true << RU;
                QTest::newRow(qPrintable(p + " transferred " + event)) << AT << event << priority << true << AT;
            }
            // For these priorities a silenced alert is still rectified on clear, while an
            // unacknowledged one goes to Normal.
            QTest::newRow(qPrintable(p + " silenced cleared")) << AS << "clear" << priority << true << RU;
        }
    }

    // The start state is reached under Warning and only then is the priority set, and the next
    // check confirms the priority change alone did not move the state.
    void transitions()
    {
        QFETCH(int, from);
        QFETCH(QString, event);
        QFETCH(int, priority);
        QFETCH(bool, rectifiedNeedsAck);
        QFETCH(int, to);
        auto alert = makeAlert(3033, Warning, None, rectifiedNeedsAck);
        reach(*alert, AlertState(from));
        alert->setAlertPriority(AlertPriority(priority));
        QCOMPARE(int(alert->alertState()), from);
        const int revision = alert->revisionCounter();
        // The spy is created after the setup, so it counts only the sentence caused by the event
        // under test.
        QSignalSpy sentences(alert.get(), &BasicAlert::alrStateChanged);
        apply(*alert, event);
        QCOMPARE(int(alert->alertState()), to);
        const bool moved = to != from;
        QCOMPARE(sentences.count(), moved ? 1 : 0);
        // The revision restarts at 1 when leaving Normal and otherwise rises by one per move. For
        // example, Normal raise gives 1, while ActiveUnacknowledged acknowledge with revision 1
        // gives 2. When nothing changes, the revision stays put.
        QCOMPARE(alert->revisionCounter(), moved ? (from == Normal ? 1 : revision + 1) : revision);
        if (moved) {
            QCOMPARE(sentences.at(0).at(0).toInt(), 3033);
            QCOMPARE(sentences.at(0).at(1).toInt(), alert->alertInstanceNumber());
            QCOMPARE(int(alert->previousAlertState()), from);
        }
    }

    void instanceNumbersFollowConstruction()
    {
        auto first = makeAlert(1, Warning, None);
        auto second = makeAlert(1, Warning, None);
        // Instance numbers rise by one per construction, even for the same identifier.
        QCOMPARE(second->alertInstanceNumber(), first->alertInstanceNumber() + 1);
    }

    void raiseFromNormalRestartsTheCounters()
    {
        auto alert = makeAlert(3033, Warning, WarningToWarning);
        alert->raiseAlert();
        QCOMPARE(alert->revisionCounter(), 1);
        QCOMPARE(alert->escaletionCounter(), 0);
        // After raise the revision is 1, and 98 text changes bring it to 99. The next change wraps
        // it to 1, not 100.
        for (int i = 0; i < 98; ++i)
            alert->changeAlertText();
        QCOMPARE(alert->revisionCounter(), 99);
        alert->changeAlertText();
        QCOMPARE(alert->revisionCounter(), 1);
        fire(*alert, "escalationTimeout");
        QCOMPARE(alert->escaletionCounter(), 1);
        alert->acknowledgeAlert();
        alert->clearAlert();
        // The priority is changed while Normal, and the following raise returns it to the
        // construction priority Warning and zeroes both counters.
        alert->setAlertPriority(Caution);
        alert->raiseAlert();
        QCOMPARE(alert->alertPriority(), Warning);
        QCOMPARE(alert->revisionCounter(), 1);
        QCOMPARE(alert->escaletionCounter(), 0);
    }

    void firstNoticeToTheDisplayIsDelayed()
    {
        auto alert = makeAlert(3033, Warning, None);
        QSignalSpy display(alert.get(), &BasicAlert::stateChanged);
        QSignalSpy sentences(alert.get(), &BasicAlert::alrStateChanged);
        alert->raiseAlert();
        QCOMPARE(sentences.count(), 1);
        // Raising sends the sentence at once but holds back the display signal.
        QCOMPARE(display.count(), 0);
        alert->clearAlert();
        QCOMPARE(display.count(), 1);
        QCOMPARE(display.at(0).at(2).value<AlertState>(), RectifiedUnacknowledged);
        // The delayed notice carries the state of its own moment.
        fire(*alert, "delayedStateNotice");
        // The delayed notice reports RectifiedUnacknowledged, the state when it fires, not the
        // ActiveUnacknowledged that was current at the raise.
        QCOMPARE(display.count(), 2);
        QCOMPARE(display.at(1).at(2).value<AlertState>(), RectifiedUnacknowledged);
    }

    void escalationTimerFollowsTheSharedTime()
    {
        auto alert = makeAlert(3033, Warning, WarningToWarning);
        alert->setEscaltionTime(120);
        alert->raiseAlert();
        auto* timer = alert->findChild<QTimer*>("escalationTimer");
        QVERIFY(timer && timer->isActive());
        // 120 seconds become a 120000 ms interval, and the time is read back through the class
        // rather than the instance.
        QCOMPARE(timer->interval(), 120000);
        QCOMPARE(BasicAlert::escaltionTime(), 120);

        auto quiet = makeAlert(3034, Warning, WarningToWarning);
        quiet->setEscaltionTime(0);
        quiet->raiseAlert();
        auto* none = quiet->findChild<QTimer*>("escalationTimer");
        // With a time of zero, either no escalation timer exists or it is idle.
        QVERIFY(!none || !none->isActive());
    }

    void warningToWarningRepeats()
    {
        auto alert = makeAlert(3033, Warning, WarningToWarning);
        alert->raiseAlert();
        QSignalSpy sentences(alert.get(), &BasicAlert::alrStateChanged);
        QList<int> counters;
        for (int i = 0; i < 10; ++i) {
            fire(*alert, "escalationTimeout");
            counters << alert->escaletionCounter();
        }
        // The counter runs 1 to 9 and then wraps back to 1 on the tenth escalation.
        QCOMPARE(counters, QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 1 }));
        QCOMPARE(sentences.count(), 10);
        QCOMPARE(alert->alertState(), ActiveUnacknowledged);
        // The revision is 1 from the raise plus one per escalation: 1 + 10 = 11.
        QCOMPARE(alert->revisionCounter(), 11);
        // Acknowledged, it no longer escalates.
        alert->acknowledgeAlert();
        fire(*alert, "escalationTimeout");
        QCOMPARE(alert->escaletionCounter(), 1);
    }

    void warningToAlarmLowersTheIdentifierUntilNormal()
    {
        auto alert = makeAlert(3015, Warning, WarningToAlarm);
        alert->raiseAlert();
        QSignalSpy sentences(alert.get(), &BasicAlert::alrStateChanged);
        fire(*alert, "escalationTimeout");
        // The escalation is announced as two sentences: the old identifier 3015 going Normal, then
        // 3014, one lower, going active as an Alarm.
        QCOMPARE(sentences.count(), 2);
        QCOMPARE(sentences.at(0).at(0).toInt(), 3015);
        QCOMPARE(sentences.at(0).at(2).value<AlertState>(), Normal);
        QCOMPARE(sentences.at(1).at(0).toInt(), 3014);
        QCOMPARE(sentences.at(1).at(2).value<AlertState>(), ActiveUnacknowledged);
        QCOMPARE(alert->alertPriority(), Alarm);
        QCOMPARE(alert->revisionCounter(), 1);
        QCOMPARE(alert->escaletionCounter(), 0);
        // After escalating to an alarm the revision restarts at 1, the counter at 0, and the
        // escalation timer stops.
        QVERIFY(!alert->findChild<QTimer*>("escalationTimer")->isActive());

        alert->clearAlert();
        alert->acknowledgeAlert();
        QCOMPARE(sentences.last().at(0).toInt(), 3014);
        QCOMPARE(sentences.last().at(2).value<AlertState>(), Normal);
        // The sentences used 3014 until Normal, but the getter still returns 3015, and the next
        // raise returns the alert to Warning under 3015.
        QCOMPARE(alert->alertIdentifier(), 3015);
        alert->raiseAlert();
        QCOMPARE(alert->alertPriority(), Warning);
        QCOMPARE(alert->alertIdentifier(), 3015);
    }

    void silenceEndsAfterItsTime()
    {
        auto alert = makeAlert(3033, Warning, None);
        alert->raiseAlert();
        alert->silenceAlert();
        auto* timer = alert->findChild<QTimer*>("silenceTimer");
        QVERIFY(timer->isActive());
        // The silence lasts 30000 ms.
        QCOMPARE(timer->interval(), 30000);
        const int revision = alert->revisionCounter();
        fire(*alert, "silenceTimeout");
        QCOMPARE(alert->alertState(), ActiveUnacknowledged);
        // After the silence ends, both the current and previous state read ActiveUnacknowledged,
        // and the revision rises by one.
        QCOMPARE(alert->previousAlertState(), ActiveUnacknowledged);
        QCOMPARE(alert->revisionCounter(), revision + 1);
        // A silence end after an acknowledgement changes nothing.
        alert->silenceAlert();
        alert->acknowledgeAlert();
        fire(*alert, "silenceTimeout");
        QCOMPARE(alert->alertState(), ActiveAcknowledged);
    }

    void escalationInsideASilenceWaitsForItsEnd_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("escalations");
        // meanwhile lists space-separated events applied during the silence, and an empty string
        // applies none.
        QTest::newRow("nothing") << "" << int(ActiveUnacknowledged) << 1;
        QTest::newRow("acknowledged: still re-raised") << "acknowledge" << int(ActiveUnacknowledged) << 1;
        // A cleared alert is never revived by the deferred escalation.
        QTest::newRow("cleared") << "clear" << int(RectifiedUnacknowledged) << 0;
        QTest::newRow("acknowledged and cleared") << "acknowledge clear" << int(Normal) << 0;
    }

    void escalationInsideASilenceWaitsForItsEnd()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, after);
        QFETCH(int, escalations);
        auto alert = makeAlert(3033, Warning, WarningToWarning);
        alert->raiseAlert();
        alert->silenceAlert();
        fire(*alert, "escalationTimeout");
        // While silenced, the escalation is held: the state and counter are unchanged until
        // silenceTimeout.
        QCOMPARE(alert->alertState(), ActiveSilenced);
        QCOMPARE(alert->escaletionCounter(), 0);
        for (const QString& event : meanwhile.split(' ', Qt::SkipEmptyParts))
            apply(*alert, event);
        fire(*alert, "silenceTimeout");
        QCOMPARE(int(alert->alertState()), after);
        QCOMPARE(alert->escaletionCounter(), escalations);
        // Raised again later, the alert starts without a deferred escalation.
        alert->raiseAlert();
        alert->acknowledgeAlert();
        alert->clearAlert();
        QCOMPARE(alert->alertState(), Normal);
    }

    void alarmToAlarmAfterASilenceIsAnnounced()
    {
        auto alert = makeAlert(230, Alarm, AlarmToAlarm);
        alert->raiseAlert();
        alert->silenceAlert();
        fire(*alert, "escalationTimeout");
        QSignalSpy sentences(alert.get(), &BasicAlert::alrStateChanged);
        fire(*alert, "silenceTimeout");
        QCOMPARE(alert->alertState(), ActiveUnacknowledged);
        // The held escalation counts once and is announced by a single ActiveUnacknowledged
        // sentence at the end of the silence.
        QCOMPARE(alert->escaletionCounter(), 1);
        QCOMPARE(sentences.count(), 1);
        QCOMPARE(sentences.at(0).at(2).value<AlertState>(), ActiveUnacknowledged);
    }

    void switchedOffAlertKeepsAReportedCondition()
    {
        auto alert = makeAlert(0, Warning, None);
        QSignalSpy sentences(alert.get(), &BasicAlert::alrStateChanged);
        alert->raiseAlert();
        // With identifier 0, raising leaves the state Normal and sends no sentence.
        QCOMPARE(alert->alertState(), Normal);
        alert->setAlertOffState(false);
        alert->setAlertIdentifier(3033);
        // Once the alert is switched on and given an identifier, the raise made while off shows up
        // as active with one sentence.
        QCOMPARE(alert->alertState(), ActiveUnacknowledged);
        QCOMPARE(sentences.count(), 1);
        // Switched off again: Normal, and the previous state remembers the active one.
        alert->setAlertIdentifier(0);
        QCOMPARE(alert->alertState(), Normal);
        QCOMPARE(alert->previousAlertState(), ActiveUnacknowledged);
        QCOMPARE(alert->alertIdentifier(), 0);
        alert->setAlertIdentifier(3033);
        // Restoring 3033 a second time, without calling setAlertOffState(false) again, leaves the
        // alert Normal.
        QCOMPARE(alert->alertState(), Normal);
    }

    void deactivatedAlertIgnoresRaises()
    {
        auto alert = makeAlert(3033, Warning, WarningToWarning);
        alert->raiseAlert();
        alert->setAlertDeactivated(true);
        // Deactivating drops an active alert to Normal, and raises are ignored until it is
        // reactivated.
        QCOMPARE(alert->alertState(), Normal);
        alert->raiseAlert();
        QCOMPARE(alert->alertState(), Normal);
        alert->setAlertDeactivated(false);
        alert->raiseAlert();
        QCOMPARE(alert->alertState(), ActiveUnacknowledged);
    }

    void alarmTestRestoresTheState_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("restored");
        QTest::newRow("normal") << int(Normal) << int(Normal);
        QTest::newRow("unacknowledged") << int(ActiveUnacknowledged) << int(ActiveUnacknowledged);
        QTest::newRow("silenced") << int(ActiveSilenced) << int(ActiveSilenced);
        QTest::newRow("acknowledged") << int(ActiveAcknowledged) << int(ActiveAcknowledged);
        QTest::newRow("transferred") << int(ActiveResponsibilityTransferred) << int(ActiveResponsibilityTransferred);
        // Only a rectified alert is not restored as it was: after the test it becomes Normal.
        QTest::newRow("rectified") << int(RectifiedUnacknowledged) << int(Normal);
    }

    void alarmTestRestoresTheState()
    {
        QFETCH(int, before);
        QFETCH(int, restored);
        auto alert = makeAlert(3033, Warning, None);
        reach(*alert, AlertState(before));
        alert->testAlert();
        // During a test, any start state shows as ActiveUnacknowledged.
        QCOMPARE(alert->alertState(), ActiveUnacknowledged);
        alert->stopTestAlert();
        QCOMPARE(int(alert->alertState()), restored);
    }
};

// The .moc include below supplies the meta-object code for BasicAlertTest, which is declared with
// Q_OBJECT in this .cpp file.
ES_TEST(BasicAlertTest)
#include "basicalerttest.moc"
