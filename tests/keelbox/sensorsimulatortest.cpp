/*
 * Drives SensorSimulator's replay of a raw echo data file in place of the transceiver. Each test
 * writes the file with ReplayFile, starts the replay by setting the diagnostics depth simulation
 * to FromFile, and watches the simulator's signals with spies. init resets the settings, removes
 * any old file and sets per-channel user values, which replayedValues captures so a test can check
 * that ending the replay gives them back. The tests cover the looping order and the
 * speed-to-interval rule. They also cover how a record's fields reach the transducer setup and
 * sensorParametersUpdated, the span and gain mappings, damaged files, a second start and the
 * choice of channel.
 */
#include "junctionboxsettings.h"
#include "nmea/signalemitter.h"
#include "ptypair.h"
#include "replayfile.h"
#include "testregistry.h"
#include "transceiver/es_transceiverbase.h"
#include "transceiver/sensorsimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <climits>

using HardwareTest::captureLog;
using namespace JunctionBoxSettings;

namespace {

ESSetup* settings()
{
    return setup();
}

// What a replay may change in a transducer setup, to compare before and after.
QList<int> replayedValues(int channel)
{
    // The order is gain, output power, sample number, pulse width, sampling resolution, frequency,
    // range; mid(1) drops the gain, which a replay stores in combined form.
    const EsTransducerSetup* s = JunctionBoxSettings::transducer(channel);
    return {s->getSensorGain(),         s->getSensorOutputPower(),       s->getSensorSampleNumber(),
            s->getSensorPulseWidth(),   s->getSensorSamplingResolution(), s->getSensorFrequency(),
            s->getRange()};
}

// This reads the first argument of emission i as the sample vector; it needs the metatype
// registered in init.
std::vector<unsigned short> samples(const QSignalSpy& spy, int i)
{
    return spy.at(i).at(0).value<std::vector<unsigned short>>();
}

ReplayFile::Record recordWith(int firstSample)
{
    ReplayFile::Record r;
    r.firstSample = firstSample;
    return r;
}

} // namespace

// Replay of a recorded raw echo data file in place of the transceiver.
class SensorSimulatorTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qRegisterMetaType<std::vector<unsigned short>>();
        resetToDefaults();
        // Removing the file here means a test that writes none sees no data file at all.
        ReplayFile::remove();
        // The user's own values, which a replay must give back.
        options()->setAutoFunctions(0);
        // Channel 0 gets output power 500 and channel 1 gets 501, so a value taken from the wrong
        // channel would show.
        for (int channel = 0; channel < 2; ++channel) {
            transducer(channel)->setSensorOutputPower(500 + channel);
            transducer(channel)->setRange(5);
            transducer(channel)->setSensorStartingPosition(60);
        }
    }
    void cleanup() { resetToDefaults(); }

    void replaysTheFileInALoop_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("interval");
        // The interval is 1000 ms divided by the speed.
        QTest::newRow("speed 1") << 1.0 << 1000;
        QTest::newRow("speed 2") << 2.0 << 500;
    }

    void replaysTheFileInALoop()
    {
        QFETCH(double, speed);
        const QByteArray first = ReplayFile::record(recordWith(100));
        const QByteArray second = ReplayFile::record(recordWith(200));
        QVERIFY(ReplayFile::write(ReplayFile::entries({first, second})));
        SensorSimulator simulator;
        QSignalSpy measured(&simulator, &SensorSimulator::measurementDataReady);
        QSignalSpy complete(&simulator, &SensorSimulator::completeBinaryDataReady);
        QSignalSpy state(&simulator, &SensorSimulator::simulationStateChanged);
        diagnostics()->setSimulationSpeed(speed);
        // The interval already follows the speed before any replay starts.
        QTEST(simulator.replayInterval(), "interval");

        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        QVERIFY(simulator.isSimulationOn());
        // Three pings at 1000 ms take about three seconds, within the 10 s timeout.
        QTRY_COMPARE_WITH_TIMEOUT(measured.count(), 3, 10000);
        QCOMPARE(samples(measured, 0).front(), ushort(100));
        QCOMPARE(samples(measured, 0).size(), size_t(100));
        QCOMPARE(samples(measured, 1).front(), ushort(200));
        QCOMPARE(samples(measured, 2).front(), ushort(100));
        // The second signal argument is the channel, 0 here.
        QCOMPARE(measured.at(1).at(1).toInt(), 0);
        QCOMPARE(complete.at(1).at(0).toByteArray(), second);

        diagnostics()->setSimulateDepth(1);
        QVERIFY(!simulator.isSimulationOn());
        // The two state changes are the start and then the stop.
        QCOMPARE(state.count(), 2);
        QCOMPARE(state.at(1).at(0).toBool(), false);
    }

    void speedSetsTheInterval_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("interval");
        QTest::newRow("half") << 0.5 << 2000;
        // 1000 / 3 is cut to 333 ms.
        QTest::newRow("three, truncated") << 3.0 << 333;
        // Zero and negative speeds leave the 500 ms set by speed 2.0 in place.
        QTest::newRow("zero keeps the pace") << 0.0 << 500;
        QTest::newRow("negative keeps the pace") << -1.0 << 500;
        // 1000 / 1e-12 would overflow int, so the interval is held at INT_MAX; 1000 / 1e9 is held
        // at 1 ms.
        QTest::newRow("tiny stays a valid interval") << 1e-12 << INT_MAX;
        QTest::newRow("huge stays at least 1 ms") << 1e9 << 1;
    }

    void speedSetsTheInterval()
    {
        QFETCH(double, speed);
        SensorSimulator simulator;
        diagnostics()->setSimulationSpeed(2.0);
        // The call runs inside captureLog; the lines it collects are not checked here.
        captureLog([&] { diagnostics()->setSimulationSpeed(speed); });
        QTEST(simulator.replayInterval(), "interval");
    }

    void aRecordSetsTheTransducerAndIsReported()
    {
        ReplayFile::Record r;
        r.frequency = 1001;
        r.pulseWidth = 300;
        r.outputPower = 800;
        r.gain = 5;
        r.startingPosition = 10;
        r.points = 2500;
        r.resolution = 20;
        QVERIFY(ReplayFile::write(ReplayFile::entries({ReplayFile::record(r)})));
        const QList<int> userValues = replayedValues(0);
        const QList<int> otherChannel = replayedValues(1);
        SensorSimulator simulator;
        QSignalSpy reported(&simulator, &SensorSimulator::sensorParametersUpdated);
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);

        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        // Starting the replay turns the auto functions on, overriding the user's 0 from init.
        QCOMPARE(options()->getAutoFunctions(), 1);
        simulator.simulateSinglePing();
        EsTransducerSetup* setup = transducer(0);
        // Recorded gain 5 gives combined gain 8, as in the gain table below.
        QCOMPARE(setup->getCombinedGain(), 8);
        // Power, samples, pulse width and resolution come from the record; range 12 follows from
        // 20 × 2500, the "500 m" span row.
        QCOMPARE(replayedValues(0).mid(1), QList<int>({800, 2500, 300, 20, 1, 12}));
        QCOMPARE(replayedValues(1), otherChannel);
        QCOMPARE(reported.count(), 1);
        // The starting position reported is the user's 60, not the record's 10.
        const QList<int> expected{0, 1, 300, 800, 5, 60, 2500, 20, setup->getSensorUltrasonicSpeed(), 12,
                                  setup->getOutputImpMatchCapacitor()};
        QList<int> arguments;
        for (const QVariant& v : reported.at(0))
            arguments << v.toInt();
        QCOMPARE(arguments, expected);
        bool autoFunctionsPublished = false;
        // At least one published string must mention AutoFunctions.
        for (const QList<QVariant>& text : qAsConst(published))
            autoFunctionsPublished = autoFunctionsPublished || text.at(0).toString().contains("AutoFunctions");
        QVERIFY(autoFunctionsPublished);

        // Depth simulation 0 ends the replay, and the user's values and auto functions setting
        // come back.
        diagnostics()->setSimulateDepth(0);
        QCOMPARE(replayedValues(0), userValues);
        QCOMPARE(options()->getAutoFunctions(), 0);
    }

    void spansGiveRangeIndexes_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("index");
        // Resolution times points, read as centimetres: 20 × 2500 = 50000 cm is 500 m, giving
        // index 12.
        QTest::newRow("500 m") << 20 << 2500 << 12;
        QTest::newRow("39.9 m") << 399 << 10 << 2;
        // 399 × 10 = 3990 is still index 2; 400 × 10 = 4000 is the first span at index 3.
        QTest::newRow("40 m") << 400 << 10 << 3;
        QTest::newRow("80 m") << 50 << 160 << 4;
        QTest::newRow("979.99 m") << 1 << 97999 << 21;
        QTest::newRow("980 m") << 1000 << 98 << 22;
        // Spans past 980 m stay at the top index, 22.
        QTest::newRow("beyond") << 1000 << 3000 << 22;
    }

    void spansGiveRangeIndexes()
    {
        QFETCH(int, resolution);
        QFETCH(int, points);
        QTEST(SensorSimulator::rangeIndexForSpan(resolution, points), "index");
    }

    void recordedGainBecomesCombinedGain_data()
    {
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("combined");
        QTest::newRow("x1") << 0 << 1;
        QTest::newRow("x10") << 1 << 4;
        QTest::newRow("x40") << 5 << 8;
        QTest::newRow("x157") << 8 << 11;
        QTest::newRow("x0.25") << 9 << 0;
    }

    void recordedGainBecomesCombinedGain()
    {
        QFETCH(int, recorded);
        SensorSimulator simulator;
        simulator.setSingleTransducerSettings(1, recorded, 500, 2500, 200, 20, 0, 12);
        QTEST(transducer(1)->getCombinedGain(), "combined");
    }

    void damagedFilesStopTheReplay_data()
    {
        const QByteArray good = ReplayFile::entries({ReplayFile::record(recordWith(100))});
        ReplayFile::Record missingSamples;
        missingSamples.points = 2500;
        ReplayFile::Record tiny;
        tiny.storedSamples = 0;
        tiny.points = 0;
        QByteArray otherHeader = good;
        // Changing the first byte of the entry gives it a header length other than the default.
        otherHeader[0] = 27;
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("delivered");
        // The second entry loses its last three bytes, so only the first ping is delivered before
        // the stop.
        QTest::newRow("last entry cut short") << good + good.left(good.size() - 3) << 1;
        missingSamples.storedSamples = 100;
        QTest::newRow("fewer samples than points") << ReplayFile::entries({ReplayFile::record(missingSamples)}) << 0;
        // A record with no samples is 6 + 2 + 2 + 9 × 2 + 8 + 5 = 41 bytes, so cutting it to 30
        // leaves it under that size.
        QTest::newRow("record under 41 bytes") << ReplayFile::entries({ReplayFile::record(tiny).left(30)}) << 0;
        QTest::newRow("other header length") << otherHeader << 0;
        QTest::newRow("empty file") << QByteArray() << 0;
    }

    void damagedFilesStopTheReplay()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, delivered);
        QVERIFY(ReplayFile::write(file));
        const QList<int> userValues = replayedValues(0);
        SensorSimulator simulator;
        QSignalSpy measured(&simulator, &SensorSimulator::measurementDataReady);
        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        // Three pings are asked for, yet the log must hold exactly one "stopped" line, so later
        // pings after the stop do not stop it again.
        const QStringList log = captureLog([&] {
            for (int tick = 0; tick < 3; ++tick)
                simulator.simulateSinglePing();
        });
        QCOMPARE(measured.count(), delivered);
        QVERIFY(!simulator.isSimulationOn());
        QVERIFY(log.filter("stopped").size() == 1);
        QCOMPARE(replayedValues(0), userValues);
        QCOMPARE(options()->getAutoFunctions(), 0);
    }

    void aSecondStartKeepsTheUsersSettings()
    {
        ReplayFile::Record r;
        r.outputPower = 900;
        QVERIFY(ReplayFile::write(ReplayFile::entries({ReplayFile::record(r)})));
        const QList<int> userValues = replayedValues(0);
        SensorSimulator simulator;
        QSignalSpy state(&simulator, &SensorSimulator::simulationStateChanged);
        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        simulator.simulateSinglePing();
        QCOMPARE(transducer(0)->getSensorOutputPower(), 900);
        // A second FromFile during the replay changes no state, and the restore still brings back
        // the values saved at the first start, not the replayed 900.
        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        QCOMPARE(state.count(), 1);
        diagnostics()->setSimulateDepth(0);
        QCOMPARE(replayedValues(0), userValues);
    }

    void withoutAFileNothingHappens()
    {
        SensorSimulator simulator;
        // init removed the file, so there is none to replay.
        QVERIFY(!simulator.hasDataFile());
        QSignalSpy state(&simulator, &SensorSimulator::simulationStateChanged);
        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        QVERIFY(!simulator.isSimulationOn());
        QCOMPARE(state.count(), 0);
        QCOMPARE(options()->getAutoFunctions(), 0);
        // Even a direct stop gives back no settings that were never saved.
        simulator.stopSimulation();
        // 500 is channel 0's output power from init, left as it was.
        QCOMPARE(transducer(0)->getSensorOutputPower(), 500);
    }

    void theReplayServesTheChosenChannel()
    {
        QVERIFY(ReplayFile::write(ReplayFile::entries({ReplayFile::record(recordWith(7))})));
        const QList<int> firstChannel = replayedValues(0);
        SensorSimulator simulator;
        QSignalSpy measured(&simulator, &SensorSimulator::measurementDataReady);
        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        // The channel is changed after the start and takes effect on the next ping.
        settings()->getTestScreenSetup()->setSensorChannelNumber(1);
        simulator.simulateSinglePing();
        QCOMPARE(measured.count(), 1);
        QCOMPARE(measured.at(0).at(1).toInt(), 1);
        // Channel 1 takes the record's 100 points, while channel 0 stays as before.
        QCOMPARE(transducer(1)->getSensorSampleNumber(), 100);
        QCOMPARE(replayedValues(0), firstChannel);
    }
};

ES_TEST_JUNCTIONBOX(SensorSimulatorTest)

#include "sensorsimulatortest.moc"
