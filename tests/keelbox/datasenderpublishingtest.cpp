/*
 * Calls the data sender's one-second publishing tick directly and checks what it sends out: echo
 * images with their history text, computed depths, signal statistics, NMEA depth values and alert
 * evaluator signals. Pings go in through the fixture, which moves the played clock by 500 ms each,
 * and tests that need a silence add to clockMs themselves. Several tests replace the measured
 * depth with the diagnostics depth simulation through simulateFixedDepth; its settings are global
 * and stay set until the fixture resets them. Each QSignalSpy entry holds one emission's arguments
 * in signal order.
 */
#include "datasenderfixture.h"
#include "syntheticping.h"
#include "testregistry.h"

#include "alerts/exceedingconditionevaluator.h"
#include "alerts/simpleconditionevaluator.h"
#include "settings/esalertsetup.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/esoptionssetup.h"
#include "nmea/nmeadata.h"
#include "nmea/signalemitter.h"
#include "settings/validatedproperty.h"
#include "nmea/vevidptdata.h"
#include "settings/serializationcontroller.h"
#include "settings/esothersettings.h"

#include <QSignalSpy>
#include <QTest>

namespace {
ESDiagnosticsSetup* diagnostics()
{
    return ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
}

// Every one of the 2500 samples carries the same level, the same length the event tests use.
std::vector<unsigned short> flatPing(unsigned short level)
{
    return std::vector<unsigned short>(2500, level);
}

// Source 0 with simulate mode 1 gives a held depth that is published in place of a measured one;
// all three values are global settings.
void simulateFixedDepth(double depth)
{
    diagnostics()->setSource(0);
    diagnostics()->setDepth(depth);
    diagnostics()->setSimulateDepth(1);
}

// The first 13 characters of each image's text carry its type, e.g. 'DataType=Ech,' is exactly 13
// characters long; the rest is the history text.
QStringList imageTypes(const QSignalSpy& images)
{
    QStringList types;
    for (const QList<QVariant>& image : images)
        types << image.at(1).toString().left(13);
    return types;
}
}

// The one-second publisher, its tick called directly.
class DataSenderPublishingTest : public QObject
{
    Q_OBJECT
private slots:
    // With the scope open a raw image is expected ahead of the echo and filtered images; with it
    // closed only the echo and filtered images are expected.
    void tickSendsDepthsImagesAndRecord_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("scope closed") << 0 << QStringList{"DataType=Ech,", "DataType=Fil,"};
        QTest::newRow("scope open") << 1 << QStringList{"DataType=Raw,", "DataType=Ech,", "DataType=Fil,"};
    }
    void tickSendsDepthsImagesAndRecord()
    {
        QFETCH(int, scope);
        QFETCH(QStringList, types);
        DataSenderFixture f;
        f.sender->changeDataLogging(scope);
        SyntheticPing::Generator generator(3);
        for (int i = 0; i < 3; ++i)
            f.ping(generator.make(SyntheticPing::Shape()), 0);
        // The spies are created after the pings, so they count only what the tick emits.
        QSignalSpy images(f.sender.get(), &ES_dataSender::sendingEchoBufferData);
        QSignalSpy depths(f.sender.get(), &ES_dataSender::calculatedDepths);
        f.sender->sendingTimerTimeout();

        QCOMPARE(imageTypes(images), types);
        const Es_chanelMeasurementData& record = f.record(0);
        for (const QList<QVariant>& image : images) {
            // The third image argument is the channel number counted from 1, one above the
            // record's zero-based measurement channel.
            QCOMPARE(image.at(2).toInt(), record.measurementChannel() + 1);
            const QString history = image.at(1).toString().mid(13);
            QCOMPARE(history, record.getBufferData());
            const QStringList fields = history.split(',');
            // The history text holds 17 comma-separated fields; the test pins the date, the time,
            // the depth field (empty when the depth is invalid), the sixth field at 100 and the
            // last at the bottom-detection window width.
            QCOMPARE(fields.size(), 17);
            QCOMPARE(fields[0], record.receivedDateStamp());
            QCOMPARE(fields[1], record.receivedTimeStamp());
            QCOMPARE(fields[2].isEmpty(), !record.depthValues().isValid());
            QCOMPARE(fields[5], QString("100"));
            QCOMPARE(fields[16], QString::number(record.bottomDetectionWindowWidth()));
        }
        if (scope == 1)
            QCOMPARE(images.at(0).at(0).toByteArray(), QByteArray(5041, char(0xFF)));
        // The echo image sits second from the end in both rows and must equal the record's reduced
        // data.
        QCOMPARE(images.at(types.size() - 2).at(0).toByteArray(), record.getReducedMeasurementData());
        const QByteArray filtered = images.last().at(0).toByteArray();
        QCOMPARE(filtered.size(), 5000);
        // The filtered image holds 2500 samples as 16-bit little-endian values (5000 / 2), so
        // sample 1500 is bytes 3000 and 3001.
        QCOMPARE(quint8(filtered[3000]) | (quint8(filtered[3001]) << 8), int(record.filteredMeasurementVector()[1500]));
        QCOMPARE(depths.count(), 1);
        // The second depth argument is the channel index, 0 for the default selection.
        QCOMPARE(depths.at(0).at(1).toInt(), 0);
        QCOMPARE(depths.at(0).at(0).value<DepthValues>().getTransducerDpt(), record.depthValues().getTransducerDpt());
    }

    void onlyTheSelectedChannelIsPublished()
    {
        DataSenderFixture f;
        f.ping(flatPing(300), 0);
        f.ping(flatPing(300), 1);
        // With both channels pinged, selecting channel 1 makes the tick publish only that channel:
        // the depth carries index 1 and the image carries channel number 2.
        f.testScreen()->setSensorChannelNumber(1);
        QSignalSpy images(f.sender.get(), &ES_dataSender::sendingEchoBufferData);
        QSignalSpy depths(f.sender.get(), &ES_dataSender::calculatedDepths);
        f.sender->sendingTimerTimeout();
        QCOMPARE(depths.count(), 1);
        QCOMPARE(depths.at(0).at(1).toInt(), 1);
        QCOMPARE(images.at(0).at(2).toInt(), 2);
    }

    void everyTickPublishesOnlyThatSecondsStatistics()
    {
        DataSenderFixture f;
        QSignalSpy statistics(f.sender.get(), &ES_dataSender::signalProperties);
        f.ping(flatPing(100), 0);
        f.sender->sendingTimerTimeout();
        f.ping(flatPing(3000), 0);
        f.sender->sendingTimerTimeout();
        QCOMPARE(statistics.size(), 4); // both channels, each tick
        // Entries 0 and 2 are channel 0's after each tick; the levels 100 and 3000 make the two
        // ticks' minimum noise differ.
        const SignalProperties first = statistics.at(0).at(1).value<SignalProperties>();
        const SignalProperties second = statistics.at(2).at(1).value<SignalProperties>();
        QCOMPARE(statistics.at(2).at(0).toInt(), 0);
        QVERIFY(first.noiseMin != second.noiseMin);
        // The second tick covers its own ping only.
        QCOMPARE(second.noiseMin, second.noiseMax);
        // Channel 1 never pinged, so its maximum noise is expected at zero.
        QCOMPARE(statistics.at(3).at(1).value<SignalProperties>().noiseMax, 0.0f);
    }

    // With a 50 m transducer depth, draft 2.0 and offset 0.5, the keel depth is expected at 50 −
    // 0.5 = 49.5 and the surface depth at 50 + 2.0 − 0.5 = 51.5, with quality 9.
    void fixedSimulationPublishesTheSetDepth()
    {
        DataSenderFixture f;
        f.transducerSetup(0)->setDraft(2.0);
        f.transducerSetup(0)->setOffset(0.5);
        simulateFixedDepth(50.0);
        QSignalSpy depths(f.sender.get(), &ES_dataSender::calculatedDepths);
        QSignalSpy images(f.sender.get(), &ES_dataSender::sendingEchoBufferData);
        f.sender->sendingTimerTimeout();
        const DepthValues depth = depths.at(0).at(0).value<DepthValues>();
        QCOMPARE(depth.getTransducerDpt(), 50.0f);
        QCOMPARE(depth.getKeelDpt(), 49.5f);
        QCOMPARE(depth.getSurfaceDpt(), 51.5f);
        QVERIFY(depth.isValid());
        QCOMPARE(depth.getQuality(), 9);
        // The three depths are expected with one decimal each, side by side, in the last image's
        // history text.
        QVERIFY(images.last().at(1).toString().contains(",50.0,49.5,51.5,"));
    }

    void communicationProblemSilencesTheChannel()
    {
        DataSenderFixture f;
        f.ping(flatPing(300), 0);
        // A communication problem after a ping leaves the tick with no images and an invalid zero
        // depth of quality 0; a fresh ping brings back two images, the echo and filtered ones with
        // the scope closed.
        f.sender->sensorCommunicationProblem();
        QSignalSpy images(f.sender.get(), &ES_dataSender::sendingEchoBufferData);
        QSignalSpy depths(f.sender.get(), &ES_dataSender::calculatedDepths);
        f.sender->sendingTimerTimeout();
        QCOMPARE(images.count(), 0);
        const DepthValues depth = depths.at(0).at(0).value<DepthValues>();
        QVERIFY(!depth.isValid());
        QCOMPARE(depth.getTransducerDpt(), 0.0f);
        QCOMPARE(depth.getQuality(), 0);
        f.ping(flatPing(300), 0);
        f.sender->sendingTimerTimeout();
        QCOMPARE(images.count(), 2);
    }

    // When pings stop without an error report the last depth must not keep
    // going out as valid; with the muted alert in use it also rises.
    void stoppedPingsInvalidateTheDepth_data()
    {
        QTest::addColumn<int>("useMutedAlert");
        QTest::addColumn<qint64>("silenceMs");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("images");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<bool>("pingingOn");
        // Per the row names, useMutedAlert 1 keeps the muted alert off and 0 puts it in use; the
        // silence lengths put the stop limit somewhere between 4000 and 6000 ms after the last
        // ping.
        QTest::newRow("alert off, pings recent") << 1 << qint64(4000) << true << 2 << false << true;
        QTest::newRow("alert off, pings stopped") << 1 << qint64(6000) << false << 2 << false << true;
        QTest::newRow("alert on, pings recent") << 0 << qint64(4000) << true << 2 << false << true;
        QTest::newRow("alert on, pings stopped") << 0 << qint64(6000) << false << 0 << true << true;
        // Pinging switched off by hand or by standby: nothing is muted.
        QTest::newRow("alert on, pinging switched off") << 0 << qint64(6000) << false << 2 << false << false;
    }
    void stoppedPingsInvalidateTheDepth()
    {
        QFETCH(int, useMutedAlert);
        QFETCH(qint64, silenceMs);
        QFETCH(bool, valid);
        QFETCH(int, images);
        QFETCH(bool, muted);
        QFETCH(bool, pingingOn);
        DataSenderFixture f;
        f.testScreen()->setUseSensorMutedAlert(useMutedAlert);
        f.sender->invalidateMeasurementData(-1);
        // A held simulated depth stands for a measured one here; the
        // simulation ends before the pings stop.
        simulateFixedDepth(30.0);
        f.ping(flatPing(300), 0);
        f.sender->sendingTimerTimeout();
        diagnostics()->setSimulateDepth(0);
        if (!pingingOn) {
            f.testScreen()->setCh1PingingOn(1);
            f.testScreen()->setCh2PingingOn(1);
        }
        // The spies are created after the first tick, so they count only the silent tick's
        // signals.
        QSignalSpy raised(f.sender->sensorMutedEvaluator(), &AlertConditionEvaluator::raiseAlert);
        QSignalSpy texts(f.sender->sensorMutedEvaluator(), &AlertConditionEvaluator::setAlertText);
        QSignalSpy published(f.sender.get(), &ES_dataSender::sendingEchoBufferData);
        QSignalSpy depths(f.sender.get(), &ES_dataSender::calculatedDepths);
        // Time moves only by this addition, so the gap since the last ping equals silenceMs.
        f.clockMs += silenceMs;
        f.sender->sendingTimerTimeout();
        QCOMPARE(depths.count(), 1);
        QCOMPARE(depths.at(0).at(0).value<DepthValues>().isValid(), valid);
        QCOMPARE(published.count(), images);
        // Only with the alert in use, pinging on and the pings stopped are images withheld and the
        // muted alert raised with its text.
        QCOMPARE(raised.count(), muted ? 1 : 0);
        QCOMPARE(texts.count(), muted ? 1 : 0);
        if (muted)
            QCOMPARE(texts.at(0).at(0).toString(), QString("Intern Sys Err-Sensor Muted"));
    }

    // A bottom lost at a ping of the published channel leaves the published
    // depth at once, not at the next second's hand-over; the other channel's
    // loss leaves it as it is.
    void lostBottomLeavesThePublishedDepthAtOnce_data()
    {
        QTest::addColumn<int>("lostChannel");
        QTest::addColumn<bool>("stillPublished");
        QTest::newRow("published channel") << 0 << false;
        QTest::newRow("other channel") << 1 << true;
    }
    void lostBottomLeavesThePublishedDepthAtOnce()
    {
        QFETCH(int, lostChannel);
        QFETCH(bool, stillPublished);
        DataSenderFixture f;
        // The controller is connected to both the depth signal and the loss signal, so the NMEA
        // values are set on the tick and changed again when a loss is reported between ticks.
        SerializationController controller;
        connect(f.sender.get(), &ES_dataSender::calculatedDepths, &controller,
                &SerializationController::captureDepths);
        connect(f.sender.get(), &ES_dataSender::depthLost, &controller, &SerializationController::captureLostDepth);
        SyntheticPing::Generator generator(7);
        // Twelve ping pairs give both channels a valid tracked depth before the first tick
        // publishes channel 0.
        for (int i = 0; i < 12; ++i) {
            f.ping(generator.make(SyntheticPing::Shape()), 0);
            f.ping(generator.make(SyntheticPing::Shape()), 1);
        }
        QVERIFY(f.record(0).depthValues().isValid());
        QVERIFY(f.record(1).depthValues().isValid());
        f.sender->sendingTimerTimeout();
        const ValidatedProperty* published = NmeaData::instance()->getDepthBlwTransducerMeters();
        QVERIFY(published->isValid());

        SyntheticPing::Shape noBottom;
        // A bottom of -1 in the shape makes a ping without a bottom.
        noBottom.bottom = -1;
        f.ping(generator.make(noBottom), lostChannel);
        QVERIFY(!f.record(lostChannel).depthValues().isValid());
        // Only a loss on the published channel 0 clears both the plain NMEA depth below transducer
        // and the one held in the VeviDtp object.
        QCOMPARE(published->isValid(), stillPublished);
        QCOMPARE(NmeaData::instance()->getVeviDtpObject()->getDepthBlwTransducerMeters()->isValid(), stillPublished);
    }

    // With no pings every tick has an invalid depth; the fourth such tick raises bottom lost once,
    // and one tick with a simulated depth clears it.
    void fourthInvalidTickRaisesBottomLost()
    {
        DataSenderFixture f;
        QSignalSpy raised(f.sender->bottomLostEvaluator(), &AlertConditionEvaluator::raiseAlert);
        QSignalSpy cleared(f.sender->bottomLostEvaluator(), &AlertConditionEvaluator::clearAlert);
        for (int tick = 1; tick <= 3; ++tick)
            f.sender->sendingTimerTimeout();
        QCOMPARE(raised.count(), 0);
        f.sender->sendingTimerTimeout();
        QCOMPARE(raised.count(), 1);
        simulateFixedDepth(30.0);
        f.sender->sendingTimerTimeout();
        QCOMPARE(cleared.count(), 1);
    }

    // The rows expect a hysteresis of 0.5 at 15 m below the keel and 2.0 at 25 m; with offset 0.5,
    // the depths 15.5 and 25.5 give those keel depths.
    void hysteresisFollowsTheKeelDepth_data()
    {
        QTest::addColumn<double>("depth");
        QTest::addColumn<float>("hysteresis");
        QTest::newRow("keel 15 m") << 15.5 << 0.5f;
        QTest::newRow("keel 25 m") << 25.5 << 2.0f;
    }
    void hysteresisFollowsTheKeelDepth()
    {
        QFETCH(double, depth);
        QFETCH(float, hysteresis);
        DataSenderFixture f;
        f.transducerSetup(0)->setOffset(0.5);
        simulateFixedDepth(depth);
        f.sender->sendingTimerTimeout();
        QCOMPARE(f.sender->shallowWaterEvaluator()->conditionHysteresis(), hysteresis);
        QCOMPARE(f.sender->deepWaterEvaluator()->conditionHysteresis(), hysteresis);
    }

    // A 5 m depth under a 10 m shallow limit is expected to raise the alert on the fifth tick and
    // not before.
    void shallowWaterRisesAfterFiveTicks()
    {
        DataSenderFixture f;
        ESDataClass::instance()->getESSetup()->getAlertSetup()->setAlarmShallow(10.0);
        QSignalSpy raised(f.sender->shallowWaterEvaluator(), &AlertConditionEvaluator::raiseAlert);
        simulateFixedDepth(5.0);
        for (int tick = 1; tick <= 4; ++tick)
            f.sender->sendingTimerTimeout();
        QCOMPARE(raised.count(), 0);
        f.sender->sendingTimerTimeout();
        QCOMPARE(raised.count(), 1);
    }

    // The limits are given in metres and the texts convert them: 10 m shows as 32.8084 ft or
    // 5.46807 fm, and 200.5 m as 657.808 ft or 109.635 fm; the shallow and deep texts capitalise
    // 'below keel' differently.
    void alertTextsShowTheLimitInTheirUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("shallow");
        QTest::addColumn<QString>("deep");
        QTest::newRow("m") << 0 << "Shallow Water-Depth below keel < 10 m" << "Deep Water-Depth Below Keel > 200.5 m";
        QTest::newRow("ft") << 1 << "Shallow Water-Depth below keel < 32.8084 ft"
                            << "Deep Water-Depth Below Keel > 657.808 ft";
        QTest::newRow("fm") << 2 << "Shallow Water-Depth below keel < 5.46807 fm"
                            << "Deep Water-Depth Below Keel > 109.635 fm";
    }
    void alertTextsShowTheLimitInTheirUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, shallow);
        QFETCH(QString, deep);
        DataSenderFixture f;
        ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup()->setScalesDepth(unit);
        QSignalSpy shallowTexts(f.sender->shallowWaterEvaluator(), &AlertConditionEvaluator::setAlertText);
        QSignalSpy deepTexts(f.sender->deepWaterEvaluator(), &AlertConditionEvaluator::setAlertText);
        f.sender->setAlertShallowWaterText(10.0);
        f.sender->setAlertDeepWaterText(200.5);
        QCOMPARE(shallowTexts.at(0).at(0).toString(), shallow);
        QCOMPARE(deepTexts.at(0).at(0).toString(), deep);
    }

    // Depth simulation switches itself off after eight hours of ticks.
    void simulationEndsAfterEightHours()
    {
        // Built without the fixture, this sender needs its own restorer, and the test resets the
        // settings itself at the end.
        RootAutoFunctionsRestorer autoFunctions;
        ES_dataSender sender;
        sender.sendingTimer()->stop();
        diagnostics()->setSimulateDepth(2);
        // The last string emitted through the serializable emitter is expected to name
        // SimulateDepth, which shows the mode change was sent out.
        QSignalSpy sent(SerializableClass::emitter(), SIGNAL(signalEmitString(QString)));
        // 28800 ticks are eight hours at one tick a second (8 × 3600); the mode stays at 2 through
        // them and drops to 0 on the next tick.
        for (int tick = 0; tick < 28800; ++tick)
            sender.sendingTimerTimeout();
        QCOMPARE(diagnostics()->getSimulateDepth(), 2);
        sender.sendingTimerTimeout();
        QCOMPARE(diagnostics()->getSimulateDepth(), 0);
        QVERIFY(!sent.isEmpty());
        QVERIFY(sent.last().at(0).toString().contains("SimulateDepth"));
        // Nothing else puts the simulation setting back here.
        DataSenderFixture::resetSettings();
    }
};

ES_TEST_JUNCTIONBOX(DataSenderPublishingTest)
#include "datasenderpublishingtest.moc"
