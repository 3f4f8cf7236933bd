#pragma once

#include "keelboxrun.h"

#include <QElapsedTimer>
#include <QVector>

#include <cmath>
#include <limits>

// Whole-unit scenarios of a changing sea floor or a board gone wrong: the
// junction-box program with the emulated board, the floor (or the fault)
// scripted on the board, and what the ship's network is told compared with
// the floor at that time. Each scenario runs with each echo model of the
// board. Used by the scenario tests and by the benchmark that prints their
// figures.
namespace DepthScenario {

enum class Change {
    None,     // the floor stays; the start is what is judged
    Step,     // the floor jumps to `value`
    Speed,    // the floor moves at `value` m/s for `seconds`
    LostEcho, // the bottom echo is gone for `seconds`, then back
    Beyond,   // the floor goes to `value` (beyond the range) for `seconds`, then back
    Fault,    // the board goes wrong (`fault`) for `seconds`, then right again
};

// The board's echo models: a clean echo, or the echo of a real sea.
enum class Echo { Clean, Sea };

inline QString echoName(Echo echo)
{
    return echo == Echo::Sea ? QStringLiteral("sea") : QStringLiteral("clean");
}

// The limits a scenario is held to.
struct Limits
{
    double stale = 2.0;        // s an old floor may still be published after the change
    double newDepth = 10.0;    // s until the floor after the change is published
    double error = 1.5;        // m, largest error of a valid depth once the floor is found
    double gap = 3.0;          // s, largest time without a valid depth once the floor is found
    double alarm = 2.0;        // s from the first depth under the shallow limit to its ALF
    bool withinStart = false;  // the floor after the change within the time the unit's own start took
};

struct Scenario
{
    QString name;
    double start = 35.0;       // floor when the unit starts
    Change change = Change::None;
    double value = 0.0;
    double seconds = 0.0;
    double observe = 12.0;     // seconds watched after the change
    double settle = 6.0;       // seconds of steady tracking before a change, as at sea
    QStringList sea;           // the board's options of the sea model
    QStringList board;         // the board's own options, with either echo model
    bool seaOnly = false;      // what it shows (multiples, a layer) only the sea has
    bool untilHeld = false;    // watched after the change only until the new floor has held
    QString fault;             // the board's fault (Change::Fault)
    Limits limits;
};

struct Result
{
    bool started = false;          // a first depth of the start floor came out
    double startSeconds = -1.0;    // from the program's start to that depth
    double staleSeconds = 0.0;     // last old-floor depth after the change
    double newDepthSeconds = -1.0; // first depth of the new floor after the change; -1: never
    double largestError = 0.0;     // over valid depths from the first depth of the start floor on
    double largestGap = 0.0;       // over the time the floor should have been published
    double alfSeconds = -1.0;      // first shallow alert after the first valid depth under 10 m
    double firstShallowSeconds = -1.0;
    QStringList trace;             // "t depth floor" per publication, for the post-mortem
};

// The board's options for a converter that saturates at its full scale.
const QStringList kFullScaleBoard{QStringLiteral("--full-scale"), QStringLiteral("65535")};

// Seconds a returned floor is watched once it is published again.
const double kHeldSeconds = 3.0;

// A depth is "of the floor" within this (DPT carries tenths, rounded down,
// and the floor moved while the ping was published).
const double kFloorTolerance = 1.0;

// The floor over time as the board was told.
class FloorTimeline
{
public:
    void set(qint64 at, double depth, double speed, bool echo)
    {
        m_points.append({at, depth, speed, echo});
    }
    double depthAt(qint64 at) const
    {
        const Point* last = nullptr;
        for (const Point& point : m_points) {
            if (point.at <= at)
                last = &point;
        }
        if (!last)
            return m_points.isEmpty() ? 0.0 : m_points.first().depth;
        return qMax(0.5, last->depth + last->speed * double(at - last->at) / 1000.0);
    }
    bool echoAt(qint64 at) const
    {
        bool echo = true;
        for (const Point& point : m_points) {
            if (point.at <= at)
                echo = point.echo;
        }
        return echo;
    }

private:
    struct Point
    {
        qint64 at;
        double depth;
        double speed;
        bool echo;
    };
    QVector<Point> m_points;
};

// The transducer depth of a DPT sentence; NaN when it carries none.
inline double dptDepth(const QString& sentence)
{
    bool ok = false;
    const double depth = sentence.section(QLatin1Char(','), 1, 1).toDouble(&ok);
    return ok ? depth : std::numeric_limits<double>::quiet_NaN();
}

class Run
{
public:
    Run(const Scenario& scenario, Echo echo)
        : m_scenario(scenario)
        , m_echo(echo)
        , m_ship(KeelboxRun::kShipGroup, KeelboxRun::kShipPort, QStringLiteral("eth1peer"))
    {
    }

    Result execute(int startTimeoutMs = 40000)
    {
        QStringList options = m_scenario.board;
        if (m_echo == Echo::Sea)
            options << QStringLiteral("--sea") << m_scenario.sea;
        m_clock.start();
        m_floor.set(0, m_scenario.start, 0.0, true);
        KeelboxRun::Programs programs(m_scenario.start, QString(), true, options);
        m_programs = &programs;

        // The start: the first depth of the start floor.
        while (m_clock.elapsed() < startTimeoutMs && !m_result.started) {
            QTest::qWait(100);
            collect();
        }
        if (!m_result.started) {
            m_programs = nullptr;
            return m_result;
        }
        // A ship has followed its floor for a while before it changes: the
        // change does not meet the range and gain still settling from the start.
        if (m_scenario.change != Change::None)
            watch(m_scenario.settle);
        m_changeAt = m_clock.elapsed();
        m_oldFloor = m_floor.depthAt(m_changeAt);
        m_result.newDepthSeconds = m_scenario.change == Change::None ? 0.0 : -1.0;
        switch (m_scenario.change) {
        case Change::None:
            break;
        case Change::Step:
            command(m_scenario.value, 0.0, true);
            break;
        case Change::Speed:
            command(m_oldFloor, m_scenario.value, true);
            watch(m_scenario.seconds);
            command(m_floor.depthAt(m_clock.elapsed()), 0.0, true);
            break;
        case Change::LostEcho:
            command(m_oldFloor, 0.0, false);
            watch(m_scenario.seconds);
            m_returnAt = m_clock.elapsed();
            command(m_oldFloor, 0.0, true);
            break;
        case Change::Beyond:
            command(m_scenario.value, 0.0, true);
            watch(m_scenario.seconds);
            m_returnAt = m_clock.elapsed();
            command(m_oldFloor, 0.0, true);
            break;
        case Change::Fault:
            m_programs->script("fault " + m_scenario.fault.toLatin1());
            watch(m_scenario.seconds);
            m_returnAt = m_clock.elapsed();
            m_programs->script("fault none");
            break;
        }
        // After a fault the floor's return is what is judged: watched until it
        // has held a few seconds (so is a floor that is long in coming).
        watch(m_scenario.observe, m_scenario.change == Change::Fault || m_scenario.untilHeld);
        finish();
        m_programs = nullptr;
        return m_result;
    }

private:
    void command(double depth, double speed, bool echo)
    {
        const qint64 now = m_clock.elapsed();
        m_floor.set(now, depth, speed, echo);
        m_programs->script("depth " + QByteArray::number(depth, 'f', 2));
        m_programs->script("speed " + QByteArray::number(speed, 'f', 3));
        m_programs->script(echo ? "echo on" : "echo off");
    }

    void watch(double seconds, bool untilHeld = false)
    {
        const qint64 end = m_clock.elapsed() + qint64(seconds * 1000.0);
        while (m_clock.elapsed() < end) {
            QTest::qWait(50);
            collect();
            if (untilHeld && m_result.newDepthSeconds >= 0.0
                && m_clock.elapsed() - judgedFrom() >= qint64((m_result.newDepthSeconds + kHeldSeconds) * 1000.0))
                return;
        }
    }

    // Whether the floor at that time should be published: the echo is there
    // and the floor lies within the board's reach.
    bool floorExpected(qint64 at) const
    {
        if (!m_floor.echoAt(at))
            return false;
        const bool beyond = m_scenario.change == Change::Beyond && m_changeAt >= 0 && at >= m_changeAt
                            && (m_returnAt < 0 || at < m_returnAt);
        return !beyond;
    }

    // The moment after which the floor published must be the current one.
    qint64 judgedFrom() const { return m_returnAt >= 0 ? m_returnAt : m_changeAt; }

    // While the board is wrong the unit may say nothing, but what it says
    // must be the floor.
    bool inFault(qint64 at) const
    {
        return m_scenario.change == Change::Fault && m_changeAt >= 0 && at >= m_changeAt
               && (m_returnAt < 0 || at < m_returnAt);
    }

    void collect()
    {
        const qint64 now = m_clock.elapsed();
        // The gain and power the unit set, for the post-mortem.
        for (const QString& parameters : m_programs->takeParameterSentences())
            m_result.trace << QStringLiteral("%1 %2").arg(now / 1000.0, 0, 'f', 1).arg(parameters);
        for (const QString& sentence : KeelboxRun::sentencesOf(m_ship.take())) {
            const QString type = sentence.mid(3, 3);
            if (type == QLatin1String("ALF"))
                m_result.trace << QStringLiteral("%1 %2").arg(now / 1000.0, 0, 'f', 1).arg(sentence);
            if (type == QLatin1String("ALF") && m_result.firstShallowSeconds >= 0.0 && m_result.alfSeconds < 0.0
                && sentence.contains(QLatin1String("shallow"), Qt::CaseInsensitive))
                m_result.alfSeconds = now / 1000.0 - m_result.firstShallowSeconds;
            if (type != QLatin1String("DPT"))
                continue;
            publication(now, dptDepth(sentence));
        }
    }

    void publication(qint64 now, double depth)
    {
        const double floor = m_floor.depthAt(now);
        const bool valid = !std::isnan(depth);
        m_result.trace << QStringLiteral("%1 %2 %3")
                              .arg(now / 1000.0, 0, 'f', 1)
                              .arg(valid ? QString::number(depth, 'f', 1) : QStringLiteral("-"))
                              .arg(floorExpected(now) ? QString::number(floor, 'f', 1) : QStringLiteral("none"));
        if (!m_result.started) {
            if (valid && qAbs(depth - floor) <= kFloorTolerance) {
                m_result.started = true;
                m_result.startSeconds = now / 1000.0;
                m_lastGood = now;
            }
            return;
        }
        if (valid && depth < 10.0 && m_result.firstShallowSeconds < 0.0)
            m_result.firstShallowSeconds = now / 1000.0;
        if (inFault(now)) {
            if (valid)
                m_result.largestError = qMax(m_result.largestError, qAbs(depth - floor));
            m_lastGood = now;
            return;
        }
        const Change change = m_scenario.change;
        const bool afterChange = m_changeAt >= 0 && now >= m_changeAt;
        const bool expected = floorExpected(now);
        const bool ofFloor = valid && expected && qAbs(depth - floor) <= kFloorTolerance;
        const bool moves = change == Change::Step || change == Change::LostEcho || change == Change::Beyond
                           || change == Change::Fault;
        if (valid && !ofFloor) {
            // The old floor held, or any depth while there is none to see.
            if (afterChange && moves && (!expected || qAbs(depth - m_oldFloor) <= kFloorTolerance))
                m_result.staleSeconds = qMax(m_result.staleSeconds, (now - m_changeAt) / 1000.0);
            else
                m_result.largestError = qMax(m_result.largestError, qAbs(depth - (expected ? floor : m_oldFloor)));
        }
        if (ofFloor) {
            m_result.largestError = qMax(m_result.largestError, qAbs(depth - floor));
            if (afterChange && now >= judgedFrom() && m_result.newDepthSeconds < 0.0)
                m_result.newDepthSeconds = (now - judgedFrom()) / 1000.0;
        }
        // Gaps count where the floor is known to the unit: before the change,
        // all along a moving floor, and once the new floor was published.
        const bool judged = !afterChange || !moves || m_result.newDepthSeconds >= 0.0;
        if (!expected || !judged || valid)
            m_lastGood = now;
        else
            m_result.largestGap = qMax(m_result.largestGap, (now - m_lastGood) / 1000.0);
    }

    void finish()
    {
        const qint64 now = m_clock.elapsed();
        if (m_result.newDepthSeconds < 0.0)
            m_result.largestGap = qMax(m_result.largestGap, (now - judgedFrom()) / 1000.0);
        else if (floorExpected(now))
            m_result.largestGap = qMax(m_result.largestGap, (now - m_lastGood) / 1000.0);
    }

    Scenario m_scenario;
    Echo m_echo;
    KeelboxRun::GroupListener m_ship;
    KeelboxRun::Programs* m_programs = nullptr;
    QElapsedTimer m_clock;
    FloorTimeline m_floor;
    Result m_result;
    qint64 m_changeAt = -1;
    qint64 m_returnAt = -1;
    qint64 m_lastGood = 0;
    double m_oldFloor = 0.0;
};

inline Scenario scenario(const char* name, double start, Change change, double value, double seconds, double observe,
                         const QStringList& sea = {})
{
    Scenario s;
    s.name = QString::fromLatin1(name);
    s.start = start;
    s.change = change;
    s.value = value;
    s.seconds = seconds;
    s.observe = observe;
    // Rayleigh noise, a 35 m bottom 20 dB over it at full power (a shallower
    // one stronger, as at sea), fading by 3 dB from ping to ping.
    s.sea = QStringList{"--snr", "20", "--fading", "3"} + sea;
    return s;
}

// The floors the unit is held to, for the tests and the benchmark alike.
// Each runs the junction box from its start, well within a minute.
inline QList<Scenario> table()
{
    // A new bottom is published after the spike filter's two pings and the six
    // echoes in a row a new track needs, at about 0.8 s a ping on the 50 m
    // range; the automatic gain's changes while the old track is still held
    // each take a ping's turn on the link, and the depth then waits for the
    // data sender's second and for the sentences' second: 11 s, 13 at worst.
    Scenario stepDown = scenario("step 35 m to 8 m", 35.0, Change::Step, 8.0, 0.0, 16.0);
    stepDown.limits.newDepth = 13.0;
    // A published depth is as old as the board's measurement delay (0.75 s on
    // the 20 m range), the time to the data sender's second (up to a ping),
    // and the time from there to the sentences' second (up to 1 s): 2.5 s, or
    // 1.25 m at 0.5 m/s, with tenths cut. Where the range steps up, the ping
    // measured with the old parameters is dropped, and its depth waits a ping
    // more: up to 2 m then.
    Scenario falling = scenario("falling 0.5 m/s from 12 m", 12.0, Change::Speed, 0.5, 16.0, 2.0);
    falling.limits.error = 2.0;
    // Beyond the 20 m range the held track is kept four pings and then lost
    // for fourteen (some 0.85 s a ping there) before the detector gives up and
    // the range search takes 50 m, 15.6 s after the step; there the new floor
    // takes what it takes after the step down without the gain's changes (the
    // spike filter's two pings, six echoes in a row at 0.8 s, the data
    // sender's and the sentences' seconds): 7.3 s. 22.9-25.0 s in 16 runs, with
    // the sanitizers (also beside five other scenario entries) and release
    // alike; 28 s leaves three pings. Watched only until the new floor has
    // held, within the minute.
    Scenario stepUp = scenario("step 8 m to 30 m", 8.0, Change::Step, 30.0, 0.0, 32.0);
    stepUp.limits.newDepth = 28.0;
    stepUp.untilHeld = true;
    Scenario multiples = scenario("multiples 12 dB under", 35.0, Change::None, 0.0, 0.0, 10.0, {"--multiple", "12"});
    multiples.seaOnly = true;
    Scenario layer =
        scenario("layer at 15 m", 35.0, Change::None, 0.0, 0.0, 10.0, {"--layer", "15", "--layer-db", "6"});
    layer.seaOnly = true;
    // A board whose 16-bit converter saturates at its full scale. While the
    // 35 m track is still held the automatic gain finds no echo in its
    // window and raises the gain (to 20, as it goes), where the 8 m echo
    // passes the top: the clean one, and the sea's at 28 dB (2.5 times
    // over). Such records are held at the top, not refused, and bring the
    // gain down again.
    Scenario stepDownFullScale = stepDown;
    stepDownFullScale.name = QStringLiteral("step 35 m to 8 m, full-scale board");
    stepDownFullScale.board = kFullScaleBoard;
    stepDownFullScale.sea << QStringLiteral("--snr") << QStringLiteral("28") << QStringLiteral("--fading")
                          << QStringLiteral("1");
    // A 2 m floor whose echo passes that top at every gain: 66 dB at 35 m is
    // 91 dB at 2 m, 6 dB over the top at the least gain (0.25) and the power
    // set under 20 m (20 %). Only the sea's echo has a strength to set.
    // Watched for the new depth (13 s, as the step to 8 m) and the shallow
    // alarm's own delay after it.
    Scenario stepToTwo = scenario("step 35 m to 2 m, full-scale board", 35.0, Change::Step, 2.0, 0.0, 20.0,
                                  {"--snr", "66", "--fading", "1"});
    stepToTwo.board = kFullScaleBoard;
    stepToTwo.seaOnly = true;
    stepToTwo.limits.newDepth = 13.0;
    return {
        stepDown,
        stepUp,
        scenario("rising 0.5 m/s from 30 m", 30.0, Change::Speed, -0.5, 16.0, 2.0),
        falling,
        multiples,
        layer,
        scenario("floor at 1.7 m", 1.7, Change::None, 0.0, 0.0, 10.0),
        scenario("floor at 3 m", 3.0, Change::None, 0.0, 0.0, 10.0),
        scenario("echo lost for 6 s", 35.0, Change::LostEcho, 0.0, 6.0, 12.0),
        scenario("floor beyond the range for 6 s", 35.0, Change::Beyond, 1500.0, 6.0, 12.0),
        stepDownFullScale,
        stepToTwo,
    };
}

// The board goes wrong over a 35 m floor for that long, then gives good
// records again: while it is wrong no depth but the floor's, and the floor
// within 20 s of its return and no later than the unit's own start took.
inline QList<Scenario> faultTable(double faultSeconds)
{
    const QList<QPair<const char*, const char*>> faults{
        {"corrupt samples", "corrupt"},  {"random samples", "random"},
        {"garbage around the answers", "garbage"},
        {"records cut short", "truncated"}, {"a wrong resolution field", "resolution"},
        {"records too long", "long"},    {"FAIL answers", "fail"},
        {"silence", "silence"},          {"mixed faults", "mixed"},
    };
    QList<Scenario> scenarios;
    for (const auto& fault : faults) {
        Scenario s = scenario("", 35.0, Change::Fault, 0.0, faultSeconds, 22.0);
        s.name = QStringLiteral("%1 for %2 s").arg(QLatin1String(fault.first)).arg(faultSeconds);
        s.fault = QString::fromLatin1(fault.second);
        s.settle = 2.0;
        s.limits.newDepth = 20.0;
        s.limits.withinStart = true;
        scenarios << s;
    }
    // Random samples over the whole 16-bit range, from a board whose
    // converter gives its full scale: taken and held at the top, they are
    // pings of noise from end to end.
    Scenario fullRange = scenarios.at(1);
    fullRange.name = QStringLiteral("random full-scale samples for %1 s").arg(faultSeconds);
    fullRange.board = kFullScaleBoard;
    scenarios << fullRange;
    return scenarios;
}

inline Scenario named(const QString& name, const QList<Scenario>& scenarios = table())
{
    for (const Scenario& scenario : scenarios) {
        if (scenario.name == name)
            return scenario;
    }
    return Scenario();
}

// The figures of a result as one line of a table.
inline QString figures(const Result& result)
{
    const auto seconds = [](double value) {
        return value < 0.0 ? QStringLiteral("never") : QString::number(value, 'f', 1) + QStringLiteral(" s");
    };
    return QStringLiteral("start %1, stale %2, new depth %3, largest error %4 m, largest gap %5, shallow ALF %6")
        .arg(seconds(result.started ? result.startSeconds : -1.0), seconds(result.staleSeconds),
             seconds(result.newDepthSeconds), QString::number(result.largestError, 'f', 1),
             seconds(result.largestGap), seconds(result.alfSeconds));
}

} // namespace DepthScenario
