/*
 * Drives the auxiliary output table and the input functions through their public slots, or through
 * fake alert objects registered by name with the SignalExtender singleton and wired by
 * updateConnections. Outputs are read back by enum with functionState and by name with
 * getFunctionsState. Beep patterns are checked through the beep generators the table exposes.
 * Input effects are gathered in two places: the FakeAlertList's call log, and lambdas connected to
 * the input functions' signals.
 */
#include "alerts/alertenums.h"
#include "auxio/es_auxinputfunctions.h"
#include "auxio/es_auxoutputfunctions.h"
#include "settings/beepgenerator.h"
#include "settings/signalextender.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <numeric>

namespace
{
// Stands in for the alert system's objects that the functions reach by name.
class FakeAlert : public QObject
{
    Q_OBJECT
public:
    using AlertState = AlertEnums::AlertState;
signals:
    // The tests emit these signals themselves to play an alert's state change and its raise and
    // clear. They reach the output table only after updateConnections has linked the registered
    // names.
    void stateChanged(int alert_identifier, int instance_number, AlertState state);
    void raiseAlert(QString id);
    void clearAlert(QString id);
};

class FakeAlertList : public QObject
{
    Q_OBJECT
public:
    // Each slot appends "verb source", so a test can compare the order of the commands and the
    // source string the input functions pass.
    QStringList calls;
public slots:
    void ackCatB_and_CatC_Alerts(QString source) { calls << "ackCatB " + source; }
    void ackAllAlerts(QString source) { calls << "ackAll " + source; }
    void silenceAllAlerts(QString source) { calls << "silence " + source; }
};

// "name=state" of every functionOutputChanged.
QStringList changes(const QSignalSpy& spy)
{
    // Argument 0 of each emission is the function name and argument 1 its state, rendered as "1"
    // or "0".
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString() + "=" + (arguments.at(1).toBool() ? "1" : "0");
    return texts;
}
} // namespace

// The auxiliary output table following pings, alerts and beeps, and the
// input functions acknowledging and silencing alerts and signalling synch
// and mute.
class AuxFunctionsTest : public QObject
{
    Q_OBJECT
private slots:
    void tableHoldsThePlusFormOfEveryFunction()
    {
        ES_AuxOutputFunctions outputs;
        // The table has 15 names and is indexed by the enum, so SynchOutPlus yields the "+"
        // spelling.
        QCOMPARE(outputs.functionNames().size(), 15);
        QCOMPARE(outputs.functionNames().at(ES_AuxOutputFunctions::SynchOutPlus), QString("SynchOut+"));
        QSignalSpy changed(&outputs, &AuxOutputFunctions::functionOutputChanged);
        outputs.pingPulseStateChanged(true);
        outputs.muteConfirmStateChanged(true);
        outputs.muteConfirmStateChanged(true);
        // Every call emits, even when the state is unchanged: two MuteConfirm calls give two
        // entries.
        QCOMPARE(changes(changed), QStringList({ "Ping+=1", "MuteConfirm+=1", "MuteConfirm+=1" }));
        // The "-" name reads back true as well, although only Ping+ was driven. A name outside the
        // table reads false.
        QVERIFY(outputs.getFunctionsState("Ping-"));
        QVERIFY(outputs.getFunctionsState("Ping+"));
        QVERIFY(!outputs.getFunctionsState("PowerFailure"));
        QVERIFY(!outputs.getFunctionsState("NoSuchFunction"));
    }

    void shallowAlarmBeepsThreeTimesEveryTenSeconds()
    {
        ES_AuxOutputFunctions outputs;
        QList<int> segments = outputs.shallowAlarmBeep()->getBeepSegments();
        // Three 400 ms beeps with 400 ms gaps, then 8000 ms of silence, fill one 10000 ms period.
        QCOMPARE(segments, QList<int>({ 400, 400, 400, 400, 400, 8000 }));
        QCOMPARE(std::accumulate(segments.begin(), segments.end(), 0), 10000);
        QVERIFY(outputs.shallowAlarmBeep()->beepIsRepeated());
        // The deep alert's beep plays once and does not repeat.
        QVERIFY(!outputs.deepAlertBeep()->beepIsRepeated());
    }

    void clearingOneAlarmKeepsTheCombinedContactOfTheOther()
    {
        ES_AuxOutputFunctions outputs;
        // refreshAll is counted once per raise or clear below: deep raised, shallow raised,
        // shallow cleared gives 3.
        QSignalSpy refresh(&outputs, &AuxOutputFunctions::refreshAll);
        outputs.raiseAlertDeep();
        outputs.raiseAlarmShallow();
        QVERIFY(outputs.functionState(ES_AuxOutputFunctions::ShallDeepAlrPlus));
        QVERIFY(outputs.getFunctionsState("ShallDeepAlrBeep+"));
        outputs.clearAlarmShallow();
        QVERIFY(!outputs.functionState(ES_AuxOutputFunctions::ShallowAlarmPlus));
        QVERIFY(outputs.functionState(ES_AuxOutputFunctions::ShallDeepAlrPlus));
        QVERIFY(!outputs.shallowAlarmBeep()->beepFunctionActive());
        // The deep alert's pattern still plays, so the combined beep goes on.
        QVERIFY(outputs.shallowDeepBeep()->beepFunctionActive());
        QCOMPARE(refresh.size(), 3);

        // With both alarms cleared, the combined contact, its beep and its named beep output all
        // go off.
        outputs.clearAlertDeep();
        QVERIFY(!outputs.functionState(ES_AuxOutputFunctions::ShallDeepAlrPlus));
        QVERIFY(!outputs.shallowDeepBeep()->beepFunctionActive());
        QVERIFY(!outputs.getFunctionsState("ShallDeepAlrBeep+"));
    }

    void alertsReachTheTableByName_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("raised");
        // Only ActiveUnacknowledged keeps the shallow output and its beep on. Silenced,
        // acknowledged and normal states all release them.
        QTest::newRow("active unacknowledged") << int(AlertEnums::ActiveUnacknowledged) << true;
        QTest::newRow("silenced") << int(AlertEnums::ActiveSilenced) << false;
        QTest::newRow("acknowledged") << int(AlertEnums::ActiveAcknowledged) << false;
        QTest::newRow("normal") << int(AlertEnums::Normal) << false;
    }

    void alertsReachTheTableByName()
    {
        QFETCH(int, state);
        QFETCH(bool, raised);
        FakeAlert shallow;
        FakeAlert limit;
        SignalExtender* extender = SignalExtender::getInstance();
        extender->registerObject("AlarmShallow_basic_alert", &shallow);
        extender->registerObject("ConditionEvaluatorShallowDeepLimit", &limit);
        ES_AuxOutputFunctions outputs;
        // Connections by name are made here, after both fakes are registered and the output table
        // is built.
        extender->updateConnections();

        // Each row first raises the output, so the row's state is tested as a change from raised.
        emit shallow.stateChanged(1, 1, AlertEnums::ActiveUnacknowledged);
        QVERIFY(outputs.functionState(ES_AuxOutputFunctions::ShallowAlarmPlus));
        emit shallow.stateChanged(1, 1, AlertEnums::AlertState(state));
        QCOMPARE(outputs.functionState(ES_AuxOutputFunctions::ShallowAlarmPlus), raised);
        QCOMPARE(outputs.shallowAlarmBeep()->beepFunctionActive(), raised);

        // The alert id argument is not checked here; raise and clear alone switch the limit
        // output.
        emit limit.raiseAlert("x");
        QVERIFY(outputs.functionState(ES_AuxOutputFunctions::ShallDeepLimitPlus));
        emit limit.clearAlert("x");
        QVERIFY(!outputs.functionState(ES_AuxOutputFunctions::ShallDeepLimitPlus));
    }

    void inputEventsBecomeTheirEffects_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("state");
        QTest::addColumn<QStringList>("effects");
        // The acknowledge and silence commands fire only on a true state and pass "AuxInput" as
        // their source. Synch and mute forward either state. Disabled and unknown names do
        // nothing.
        QTest::newRow("ack B on") << "AckCatBAlr" << true << QStringList{ "ackCatB AuxInput" };
        QTest::newRow("ack B off") << "AckCatBAlr" << false << QStringList{};
        QTest::newRow("ack all") << "AckAllAlr" << true << QStringList{ "ackAll AuxInput" };
        QTest::newRow("silence") << "SilenceAlr" << true << QStringList{ "silence AuxInput" };
        QTest::newRow("silence off") << "SilenceAlr" << false << QStringList{};
        QTest::newRow("synch falling") << "SynchIn" << false << QStringList{ "synch 0" };
        QTest::newRow("synch without alert") << "SynchInNoAlr" << true << QStringList{ "synch 1" };
        QTest::newRow("mute") << "MuteIn" << true << QStringList{ "mute 1" };
        QTest::newRow("mute without alert") << "MuteNoAlr" << false << QStringList{ "muteNoAlr 0" };
        QTest::newRow("disabled") << "Disabled" << true << QStringList{};
        QTest::newRow("unknown") << "No_f" << true << QStringList{};
    }

    void inputEventsBecomeTheirEffects()
    {
        QFETCH(QString, function);
        QFETCH(bool, state);
        QFETCH(QStringList, effects);
        FakeAlertList alertList;
        SignalExtender* extender = SignalExtender::getInstance();
        extender->registerObject("AlertsController", &alertList);
        ES_AuxInputFunctions inputs;
        extender->updateConnections();
        QStringList seen;
        connectEffects(inputs, seen, false);
        inputs.inputFunctionChanged(function, state);
        // The alert calls come first and the signal records second, matching the order of each
        // row's expected effects.
        QCOMPARE(alertList.calls + seen, effects);
    }

    void reassignmentReleasesTheOldFunctionFirst()
    {
        ES_AuxInputFunctions inputs;
        QStringList seen;
        connectEffects(inputs, seen, true);
        // A fresh input function set starts on AckCatBAlr.
        QCOMPARE(inputs.currentFunction(), QString("AckCatBAlr"));
        inputs.currentFunctionChanged("SynchIn", true);
        inputs.currentFunctionChanged("SynchIn", false);
        // Selecting the same function again with a new state forwards that state: rising, then
        // falling.
        QCOMPARE(seen, QStringList({ "synch 1", "synch 0" }));
        seen.clear();
        inputs.currentFunctionChanged("MuteIn", true);
        inputs.currentFunctionChanged("AckAllAlr", true);
        // Moving to another function first sends the old one's release (synch 0, later mute 0),
        // then the new one's state. AckAllAlr reports only its command, not a state.
        QCOMPARE(seen, QStringList({ "synch 0", "mute 1", "mute 0", "ackAll" }));
        seen.clear();
        inputs.currentFunctionChanged("No_f", true);
        inputs.currentFunctionChanged("MuteNoAlr", true);
        // An unknown function emits nothing, so leaving it releases nothing: only muteNoAlr 1
        // follows.
        QCOMPARE(seen, QStringList({ "muteNoAlr 1" }));
    }

private:
    // Records the synch and mute signals, and with alerts the acknowledge-all command.
    static void connectEffects(ES_AuxInputFunctions& inputs, QStringList& seen, bool alerts)
    {
        // bit turns the forwarded bool into the "1" or "0" used in every record.
        auto bit = [](bool b) { return QString(b ? "1" : "0"); };
        connect(&inputs, &ES_AuxInputFunctions::auxSynchInChanged, &inputs, [&seen, bit](bool s) { seen << "synch " + bit(s); });
        connect(&inputs, &ES_AuxInputFunctions::auxMuteSensorChanged, &inputs, [&seen, bit](bool s) { seen << "mute " + bit(s); });
        connect(&inputs, &ES_AuxInputFunctions::auxMuteSensorWithoutAlertChanged, &inputs,
                [&seen, bit](bool s) { seen << "muteNoAlr " + bit(s); });
        // The acknowledge-all record is wanted only in the reassignment test. Elsewhere the alert
        // list's call log already covers it.
        if (alerts)
            connect(&inputs, &AuxInputFunctions::auxAckAlertsAll, &inputs, [&seen](QString) { seen << "ackAll"; });
    }
};

ES_TEST(AuxFunctionsTest)
#include "auxfunctionstest.moc"
