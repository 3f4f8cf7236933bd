/*
 * Drives each kind of alert condition evaluator with a string of values and checks the alert
 * commands it gives back. Recorder hooks the four evaluator signals and turns each evaluation into
 * a short step text, so one table row reads as input values against expected steps. Limit and
 * range cases run from data tables, while the yes/no and time-out cases are single tests. Time-out
 * evaluators are advanced by calling their timer slot by name rather than by waiting on the shared
 * one-second timer.
 */
#include "alerts/exceedingconditionevaluator.h"
#include "alerts/simpleconditionevaluator.h"
#include "alerts/timeoutconditionevaluator.h"
#include "alerts/valuewithinrangeconditionevaluator.h"
#include "testregistry.h"

#include <QTest>
#include <QTimer>

namespace
{
// Every command an evaluator gives its alert, in order, as short words:
// "raise", "clear", "report 1/0", "deactivated 1/0". Declared after its
// evaluator, so it goes first.
struct Recorder
{
    // Grows for the whole test; evaluateAll reads only the part added since each of its
    // evaluations started.
    QStringList seen;

    explicit Recorder(AlertConditionEvaluator& evaluator)
    {
        // Each signal maps to one fixed word. The bool signals add it as 1 or 0, so
        // reportState(true) is recorded as "report 1".
        QObject::connect(&evaluator, &AlertConditionEvaluator::raiseAlert, [this] { seen << "raise"; });
        QObject::connect(&evaluator, &AlertConditionEvaluator::clearAlert, [this] { seen << "clear"; });
        QObject::connect(&evaluator, &AlertConditionEvaluator::reportState,
            [this](bool state) { seen << QString("report %1").arg(int(state)); });
        QObject::connect(&evaluator, &AlertConditionEvaluator::setAlertDeactivated,
            [this](bool off) { seen << QString("deactivated %1").arg(int(off)); });
    }

    // One evaluation per value; after each, the commands it gave ("-" for none).
    template <typename Evaluator>
    QString evaluateAll(Evaluator& evaluator, const QString& values)
    {
        QStringList steps;
        // Values are split on single spaces and read with toFloat, so "101 97" gives two
        // evaluations, 101.0 then 97.0.
        for (const QString& value : values.split(' ')) {
            const int before = seen.size();
            evaluator.evaluateCondition(value.toFloat());
            // Only the entries this one evaluation added. Several are joined with '+' and none
            // becomes "-", so "101 97" on an unconnected evaluator yields "report 1 report 0".
            const QStringList now = seen.mid(before);
            steps << (now.isEmpty() ? QString("-") : now.join('+'));
        }
        return steps.join(' ');
    }
};

void tick(TimeoutConditionEvaluator& evaluator)
{
    // Runs the evaluator's timer slot through the meta-object by its declared name, so a test can
    // step the count without real time passing. QVERIFY fails the test if no invokable of that
    // name exists.
    QVERIFY(QMetaObject::invokeMethod(&evaluator, "staticTimerTimeuot"));
}
} // namespace

// The condition evaluators: limits with hysteresis, ranges, yes/no
// conditions and time-outs on the shared one-second tick.
class ConditionEvaluatorsTest : public QObject
{
    Q_OBJECT
private slots:
    // Columns are which side of the limit alarms, whether the evaluator is connected, the limit,
    // the extra repeats needed, the values and the expected steps. In the first row the alarm is
    // below 2. 2.0 equals the limit and does nothing, 1.9 raises, 3.9 and 4.0 hold, and only 4.1,
    // past limit plus hysteresis, clears.
    void exceeding_data()
    {
        QTest::addColumn<bool>("alarmAbove");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<float>("limit");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("steps");
        QTest::newRow("below 2 with hysteresis 2") << false << true << 2.0f << 0 << "2.0 1.9 3.9 4.0 4.1"
                                                   << "- raise - - clear";
        // The mirror case above 100: 100.1 raises, 98.1 and 98.0 hold, and 97.9, below limit minus
        // hysteresis, clears.
        QTest::newRow("above 100 with hysteresis 2") << true << true << 100.0f << 0 << "100.0 100.1 98.1 98.0 97.9"
                                                     << "- raise - - clear";
        // An unconnected evaluator sends reportState with the condition in place of raise or
        // clear.
        QTest::newRow("not connected reports instead") << true << false << 100.0f << 0 << "101 97"
                                                       << "report 1 report 0";
        // With a delay of 2, the third value in a row past the limit raises, and the third in a
        // row back inside clears.
        QTest::newRow("third value in a row") << true << true << 100.0f << 2 << "101 101 101 90 90 90"
                                              << "- - raise - - clear";
        // 99 breaks the run, so three more 101s are needed after it and the raise comes on the
        // sixth value.
        QTest::newRow("a value between starts again") << true << true << 100.0f << 2 << "101 101 99 101 101 101"
                                                      << "- - - - - raise";
    }

    void exceeding()
    {
        QFETCH(bool, alarmAbove);
        QFETCH(bool, connected);
        QFETCH(float, limit);
        QFETCH(int, delay);
        QFETCH(QString, values);
        QFETCH(QString, steps);
        ExceedingConditionEvaluator evaluator("EvaluatorsTestLimit", "Depth", alarmAbove, connected, nullptr);
        Recorder recorder(evaluator);
        evaluator.setConditionLimit(limit);
        // Fixed for every row; the expected steps in exceeding_data are worked out against a
        // hysteresis of 2.0.
        evaluator.setConditionHysteresis(2.0f);
        evaluator.setStateChangedCounterLimit(delay);
        QCOMPARE(recorder.evaluateAll(evaluator, values), steps);
    }

    // With deactivate-on-zero set, a limit of 0 switches the alert off. The evaluator reports
    // normal, announces the deactivation once and answers later values with clear rather than
    // raise. A non-zero limit switches it back on.
    void zeroLimitSwitchesTheAlertOff()
    {
        ExceedingConditionEvaluator evaluator("EvaluatorsTestDeep", "Depth", true, true, nullptr);
        Recorder recorder(evaluator);
        evaluator.setDeactivateOnZeroCondition(true);
        evaluator.setConditionLimit(100.0f);
        // Setting a non-zero limit already sends setAlertDeactivated(false).
        QCOMPARE(recorder.seen, QStringList { "deactivated 0" });
        QCOMPARE(recorder.evaluateAll(evaluator, "150"), QString("raise"));
        evaluator.setConditionLimit(0.0f);
        QVERIFY(evaluator.isConditionStateNormal());
        QCOMPARE(recorder.seen.last(), QString("deactivated 1"));
        // 150 would raise at limit 100, but while the evaluator is deactivated each evaluation
        // clears.
        QCOMPARE(recorder.evaluateAll(evaluator, "150 150"), QString("clear clear"));
        evaluator.setConditionLimit(0.0f);
        // A second zero limit sends no second deactivation.
        QCOMPARE(recorder.seen.count("deactivated 1"), 1);
        evaluator.setConditionLimit(120.0f);
        QCOMPARE(recorder.seen.last(), QString("deactivated 0"));
    }

    // Limits are 0 and 5 in range(). With inside as normal, 2 does nothing, the edges 0 and 5
    // count as outside and raise, and 3 and 4.9 clear. With outside as normal, 6 does nothing, 3
    // raises, the edge 0 changes nothing and -1 clears.
    void range_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("steps");
        QTest::newRow("normal inside, edges are outside") << true << 0 << "2 0 3 5 4.9" << "- raise clear raise clear";
        QTest::newRow("normal outside, edges are neither") << false << 0 << "6 3 0 -1" << "- raise - clear";
        // 3 breaks the run of out-of-range 6s, so the raise waits for the third 6 after it.
        QTest::newRow("delayed by two") << true << 2 << "6 6 3 6 6 6" << "- - - - - raise";
    }

    void range()
    {
        QFETCH(bool, inside);
        QFETCH(int, delay);
        QFETCH(QString, values);
        QFETCH(QString, steps);
        // Not connected: the range kind raises and clears all the same.
        ValueWithinRangeConditionEvaluator evaluator("EvaluatorsTestRange", "Voltage", false, nullptr);
        Recorder recorder(evaluator);
        evaluator.setRangeLowerLimit(0.0f);
        evaluator.setRangeUpperLimit(5.0f);
        evaluator.setInsideTheRange(inside);
        evaluator.setStateChangedCounterLimit(delay);
        QCOMPARE(recorder.evaluateAll(evaluator, values), steps);
    }

    // A repeated state does not raise or clear again. The second false gives reportState(false)
    // and the second true gives reportState(true).
    void simpleRepeatsAnUnchangedState()
    {
        SimpleConditionEvaluator evaluator("EvaluatorsTestSimple", "Sensor", nullptr);
        Recorder recorder(evaluator);
        evaluator.setConditionStateNormal(false);
        evaluator.setConditionStateNormal(false);
        evaluator.setConditionStateNormal(true);
        evaluator.setConditionStateNormal(true);
        QCOMPARE(recorder.seen, QStringList({ "raise", "report 0", "clear", "report 1" }));
    }

    // With both limits at 3, three false evaluations send only the internal warning, which carries
    // the display name "Clock", and the fourth raises.
    void timeoutWarningComesBeforeTheRaise()
    {
        TimeoutConditionEvaluator evaluator("EvaluatorsTestTimeout", "Clock", nullptr);
        Recorder recorder(evaluator);
        QStringList warnings;
        connect(&evaluator, &TimeoutConditionEvaluator::timeoutInternalWarning, [&](QString s) { warnings << s; });
        evaluator.setEnableInternalWarning(true);
        evaluator.setTimeoutWarningLimit(3);
        evaluator.setTimeoutCountLimit(3);
        for (int i = 0; i < 3; ++i)
            evaluator.evaluateCondition(false);
        QCOMPARE(warnings, QStringList { "Clock" });
        QVERIFY(recorder.seen.isEmpty());
        evaluator.evaluateCondition(false);
        QCOMPARE(recorder.seen, QStringList { "raise" });
    }

    // Both evaluators have the same names, but only the first counts ticks itself. After 60 ticks
    // each, the counting one is still below its limit of 61, and the other's counter stays 0
    // because ticks do not count for it.
    void sharedTickCountsOnlyForInternalCounters()
    {
        TimeoutConditionEvaluator counting("EvaluatorsTestTick", "Tick", nullptr);
        TimeoutConditionEvaluator external("EvaluatorsTestTick", "Tick", nullptr);
        Recorder recorder(counting);
        counting.setUseInternalCounter(true);
        counting.setTimeoutCountLimit(61);
        // The shared timer runs at 1000 ms here, but the test still steps it by hand through
        // tick().
        QVERIFY(TimeoutConditionEvaluator::sharedTimer()->isActive());
        QCOMPARE(TimeoutConditionEvaluator::sharedTimer()->interval(), 1000);
        for (int i = 0; i < 60; ++i) {
            tick(counting);
            tick(external);
        }
        QVERIFY(recorder.seen.isEmpty());
        QCOMPARE(external.timeoutCounter(), 0);
        // The caller's false does not count for an evaluator that counts itself.
        counting.evaluateCondition(false);
        QCOMPARE(counting.timeoutCounter(), 60);
        // The sixty-first tick reaches the limit and raises.
        tick(counting);
        QCOMPARE(recorder.seen, QStringList { "raise" });
    }
};

ES_TEST(ConditionEvaluatorsTest)
#include "conditionevaluatorstest.moc"
