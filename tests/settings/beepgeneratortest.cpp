/*
 * Drives BeepGenerator, which plays a list of segment durations as alternating sounding and silent
 * states, starting with sounding, either once or repeated. Most cases step the generator by
 * calling its timeout slot directly and read the emitted state and timer signals through spies, so
 * no real time passes. The last case runs the generator on real timers in a thread of its own
 * while control threads start and silence it. That case uses a locked log and a helper that runs
 * code in the generator's thread to check that each silencing holds.
 */
#include "settings/beepgenerator.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <future>
#include <mutex>

namespace {
void step(BeepGenerator& generator)
{
    // Calls the timeout slot by name in this thread, taking the place of the timer firing. The
    // case fails if no such invokable method exists.
    QVERIFY(QMetaObject::invokeMethod(&generator, "beepTimerTimeout", Qt::DirectConnection));
}

QList<bool> states(const QSignalSpy& spy)
{
    QList<bool> all;
    // Each spy entry holds one emission's arguments, and the first argument is the state or the
    // duration.
    for (const QList<QVariant>& arguments : spy)
        all.append(arguments.first().toBool());
    return all;
}

QList<int> durations(const QSignalSpy& spy)
{
    QList<int> all;
    for (const QList<QVariant>& arguments : spy)
        all.append(arguments.first().toInt());
    return all;
}

// Records the sound states in the thread that reports them.
struct StateLog
{
    // The state signal is connected directly, so add runs in whichever thread emits. The mutex
    // guards the list against the test thread reading it at the same time.
    std::mutex lock;
    QList<bool> states;
    void add(bool state)
    {
        std::lock_guard<std::mutex> locker(lock);
        states.append(state);
    }
    QList<bool> taken()
    {
        std::lock_guard<std::mutex> locker(lock);
        // Returns a copy of the list taken under the lock.
        return states;
    }
};

// Runs in the object's thread once everything queued to it before has run,
// and returns its result. (A standard promise, so thread checkers see the order.)
template <typename F>
auto inThreadOf(QObject* object, F function)
{
    // The lambda also holds this pointer, so the promise lives as long as the queued call does.
    auto done = std::make_shared<std::promise<decltype(function())>>();
    auto result = done->get_future();
    // Queued to the object's thread, the call runs after the events already queued there. The
    // caller blocks on the future, so this must not be called from the object's own thread, where
    // the queued call could never run.
    QMetaObject::invokeMethod(
            object,
            [done, function] {
                // A void function needs set_value with no argument.
                if constexpr (std::is_void_v<decltype(function())>) {
                    function();
                    done->set_value();
                } else {
                    done->set_value(function());
                }
            },
            Qt::QueuedConnection);
    return result.get();
}
} // namespace

class BeepGeneratorTest : public QObject
{
    Q_OBJECT
private slots:
    void playsSegmentsInTurn_data()
    {
        QTest::addColumn<QList<int>>("segments");
        QTest::addColumn<bool>("repeated");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<bool>>("expectedStates");
        QTest::addColumn<QList<int>>("expectedTimers");
        QTest::addColumn<bool>("activeAfter");
        // Starting sounds the first segment, and each step ends a segment and toggles the state.
        // With three segments the states are on, off, on, and the last step switches off and ends
        // the pattern. Each segment's duration is announced once.
        QTest::newRow("alert beep once: ends off") << QList<int>{500, 500, 500} << false << 3
                                                   << QList<bool>{true, false, true, false}
                                                   << QList<int>{500, 500, 500} << false;
        // With two segments the states are on, then off, and the second step ends the pattern with
        // the state on. No third duration is announced.
        QTest::newRow("even pattern once: ends on")
                << QList<int>{100, 200} << false << 2 << QList<bool>{true, false, true} << QList<int>{100, 200}
                << false;
        // The sixth step ends the 8000 ms segment and wraps to the first: on with 400. The seventh
        // step gives off with 400. Seven steps give eight states, and the generator stays active.
        QTest::newRow("alarm repeated: restarts on")
                << QList<int>{400, 400, 400, 400, 400, 8000} << true << 7
                << QList<bool>{true, false, true, false, true, false, true, false}
                << QList<int>{400, 400, 400, 400, 400, 8000, 400, 400} << true;
    }
    void playsSegmentsInTurn()
    {
        QFETCH(QList<int>, segments);
        QFETCH(bool, repeated);
        QFETCH(int, steps);
        QFETCH(QList<bool>, expectedStates);
        QFETCH(QList<int>, expectedTimers);
        QFETCH(bool, activeAfter);
        BeepGenerator generator;
        QSignalSpy stateSpy(&generator, &BeepGenerator::beepStateChanged);
        QSignalSpy timerSpy(&generator, &BeepGenerator::start_timer);
        generator.setBeepSegments(segments);
        generator.setBeepToRepeated(repeated);
        QCOMPARE(generator.beepIsRepeated(), repeated);
        QVERIFY(!generator.beepFunctionActive());

        generator.startBeepFuction(true);
        QVERIFY(generator.beepFunctionActive());
        // Starting arms the timer with the first segment.
        QCOMPARE(generator.findChild<QTimer*>()->interval(), segments.first());
        for (int i = 0; i < steps; ++i)
            step(generator);
        QCOMPARE(states(stateSpy), expectedStates);
        QCOMPARE(durations(timerSpy), expectedTimers);
        QCOMPARE(generator.beepFunctionActive(), activeAfter);
        if (!repeated) {
            step(generator); // a pattern played once is over: nothing more
            QCOMPARE(states(stateSpy), expectedStates);
        }
    }

    void startingAgainRestartsOnlyAChangedPattern()
    {
        BeepGenerator generator;
        QSignalSpy stateSpy(&generator, &BeepGenerator::beepStateChanged);
        QSignalSpy timerSpy(&generator, &BeepGenerator::start_timer);
        QSignalSpy segmentSpy(&generator, &BeepGenerator::beepSegmentChanged);
        generator.setBeepSegments({500, 500, 500});
        generator.startBeepFuction(true);
        // After one step the pattern is in its second segment. Starting again, or setting the same
        // list and starting, restarts nothing.
        step(generator);
        generator.startBeepFuction(true);
        generator.setBeepSegments({500, 500, 500});
        generator.startBeepFuction(true);
        QCOMPARE(states(stateSpy), QList<bool>({true, false}));
        QCOMPARE(segmentSpy.count(), 2); // announced also when unchanged

        // A different list makes the next start play from its first segment, announcing on and 300
        // ms.
        generator.setBeepSegments({300, 300});
        QCOMPARE(generator.getBeepSegments(), QList<int>({300, 300}));
        QCOMPARE(segmentSpy.last().first().value<QList<int>>(), QList<int>({300, 300}));
        generator.startBeepFuction(true);
        QCOMPARE(states(stateSpy), QList<bool>({true, false, true}));
        QCOMPARE(durations(timerSpy), QList<int>({500, 500, 300}));
        // Two steps give off and then on at the end of the even-length pattern, after which the
        // generator is inactive.
        step(generator);
        step(generator);
        QCOMPARE(states(stateSpy), QList<bool>({true, false, true, false, true}));
        QVERIFY(!generator.beepFunctionActive());
    }

    void emptyPatternDoesNotStart()
    {
        BeepGenerator generator;
        QSignalSpy stateSpy(&generator, &BeepGenerator::beepStateChanged);
        // With no segments, starting does nothing and a step emits nothing.
        generator.startBeepFuction(true);
        step(generator);
        QVERIFY(stateSpy.isEmpty());
        QVERIFY(!generator.beepFunctionActive());
    }

    // One stop ends the pattern at once and for good, also while it is active,
    // and the silencing sequence of the alarm (start(false), stop) works even
    // when a segment ended between its two calls.
    void stopSilencesForGood_data()
    {
        QTest::addColumn<bool>("deactivateFirst");
        QTest::addColumn<bool>("segmentEndsBetween");
        QTest::newRow("stop alone") << false << false;
        QTest::newRow("start(false) then stop") << true << false;
        QTest::newRow("a segment ends between") << true << true;
    }
    void stopSilencesForGood()
    {
        QFETCH(bool, deactivateFirst);
        QFETCH(bool, segmentEndsBetween);
        BeepGenerator generator;
        QSignalSpy stateSpy(&generator, &BeepGenerator::beepStateChanged);
        generator.setBeepSegments({400, 400, 400, 400, 400, 8000});
        generator.setBeepToRepeated(true);
        generator.startBeepFuction(true);
        // After two steps the alarm sounds its third segment.
        step(generator);
        step(generator);
        if (deactivateFirst)
            generator.startBeepFuction(false);
        if (segmentEndsBetween)
            step(generator);
        stateSpy.clear();

        generator.stopBeepFuction();
        // Exactly one off is reported, and the timer is stopped.
        QCOMPARE(states(stateSpy), QList<bool>({false}));
        QVERIFY(!generator.findChild<QTimer*>()->isActive());
        QVERIFY(!generator.beepFunctionActive());
        // Eight steps, more than the six segments, emit nothing after the stop, and a second stop
        // adds nothing.
        for (int i = 0; i < 8; ++i)
            step(generator);
        generator.stopBeepFuction();
        QCOMPARE(states(stateSpy), QList<bool>({false}));

        // A new start plays the pattern from its first segment.
        generator.startBeepFuction(true);
        QCOMPARE(states(stateSpy), QList<bool>({false, true}));
        // The interval is back at the first segment, 400 ms.
        QCOMPARE(generator.findChild<QTimer*>()->interval(), 400);
    }

    void stopWhenSilentChangesNothing()
    {
        BeepGenerator generator;
        QSignalSpy stateSpy(&generator, &BeepGenerator::beepStateChanged);
        QSignalSpy stopSpy(&generator, &BeepGenerator::stop_timer);
        // The stop_timer spy is never cleared, so its check below covers both this stop on a fresh
        // generator and the stop after the finished pattern.
        generator.stopBeepFuction();
        generator.setBeepSegments({500, 500, 500});
        generator.startBeepFuction(true);
        // Three steps finish the odd-length pattern, which ends off.
        for (int i = 0; i < 3; ++i)
            step(generator);
        stateSpy.clear();
        generator.stopBeepFuction(); // played once, ended off
        QVERIFY(stateSpy.isEmpty());
        QVERIFY(stopSpy.isEmpty());

        // A pattern of even length ends sounding: the stop switches it off.
        generator.setBeepSegments({100, 200});
        generator.startBeepFuction(true);
        step(generator);
        step(generator);
        stateSpy.clear();
        generator.stopBeepFuction();
        QCOMPARE(states(stateSpy), QList<bool>({false}));
    }

    // The generator plays in a thread of its own on real timers while other
    // threads silence and restart it. After each silencing nothing sounds
    // again: the last reported state is off and the timer stays stopped.
    void stopFromAnotherThread()
    {
        QThread generatorThread;
        generatorThread.start();
        auto* generator = new BeepGenerator;
        StateLog log;
        connect(generator, &BeepGenerator::beepStateChanged, generator, [&log](bool state) { log.add(state); },
                Qt::DirectConnection);
        // QTimer intervals are in milliseconds, so the repeated pattern cycles every 7 ms.
        generator->setBeepSegments({1, 1, 1, 1, 1, 2});
        generator->setBeepToRepeated(true);
        // The connection and the setup are done before the move. After the move the generator
        // lives in generatorThread and is deleted there at the end.
        generator->moveToThread(&generatorThread);

        for (int round = 0; round < 50; ++round) {
            // A fresh thread each round calls start and stop directly across threads, with a delay
            // of 0 to 800 µs between them.
            QThread* control = QThread::create([generator, round] {
                generator->startBeepFuction(true);
                // Give the pattern a moment to play before silencing it.
                QThread::usleep(200 * (round % 5));
                generator->startBeepFuction(false);
                generator->stopBeepFuction();
            });
            control->start();
            QVERIFY(control->wait(60000));
            delete control;

            // The timer is queried in the generator's thread, after the events queued to it by the
            // control thread have run.
            const bool timerActive
                    = inThreadOf(generator, [generator] { return generator->findChild<QTimer*>()->isActive(); });
            QVERIFY2(!timerActive, qPrintable(QString("round %1").arg(round)));
            QThread::usleep(2000); // longer than any segment: a live timer would have fired
            // This empty call flushes the generator thread's queue, so any timeout pending from
            // before the sleep has run before the log is read.
            inThreadOf(generator, [] {});
            const QList<bool> states = log.taken();
            QVERIFY(!states.isEmpty());
            QVERIFY2(!states.last(), qPrintable(QString("round %1").arg(round)));
            QVERIFY(!generator->beepFunctionActive());
        }

        // The generator is deleted in its own thread, then that thread is stopped and joined.
        inThreadOf(generator, [generator] { delete generator; });
        generatorThread.quit();
        QVERIFY(generatorThread.wait(60000));
    }
};

ES_TEST(BeepGeneratorTest)
#include "beepgeneratortest.moc"
