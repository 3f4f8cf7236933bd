/*
 * Builds the EchosounderTransceivers container with no parent and checks what it exposes: a single
 * TKA_100 transceiver, two transducers tied to their parameter sets by id, and a data-logging
 * switch passed on to the transceiver. A second test writes a replay file, turns on file
 * simulation and checks that replayed pings take the place of live ones until the simulation is
 * switched off. init resets the junction-box settings and removes any replay file, so each test
 * starts without one.
 */
#include "junctionboxsettings.h"
#include "ptypair.h"
#include "replayfile.h"
#include "testregistry.h"
#include "transceiver/echosoundertransceivers.h"
#include "transceiver/es_transducerbase.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/sensorsimulator.h"
#include "transceiver/tka_100_transceiver.h"

#include <QSignalSpy>
#include <QTest>

using HardwareTest::captureLog;
using namespace JunctionBoxSettings;

// The junction box's transceiver, parameter sets and simulator behind one container.
class EchosounderTransceiversTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Registering the vector type lets QSignalSpy store and return the sample vectors that
        // measurementFromTransducer carries.
        qRegisterMetaType<std::vector<unsigned short>>();
        resetToDefaults();
        ReplayFile::remove();
    }

    void oneSerialTransceiverWithTwoTransducers()
    {
        std::unique_ptr<EchosounderTransceivers> container;
        // Construction is expected to log that no transceiver serial link was found.
        const QStringList log = captureLog([&] { container = std::make_unique<EchosounderTransceivers>(nullptr); });
        QVERIFY(!log.filter("No transceiver serial link").isEmpty());
        QCOMPARE(container->transceivers().size(), 1);
        auto* transceiver = qobject_cast<TKA_100_Transceiver*>(container->transceivers().first());
        QVERIFY(transceiver);
        const QList<ES_transducerParameters*> parameters = container->transducerParametersList();
        const QList<ES_transducerBase*> transducers = container->getAllAvailableTransducers();
        QCOMPARE(transducers.size(), 2);
        for (int id = 0; id < 2; ++id) {
            QCOMPARE(transducers.at(id)->transducerID(), id);
            QCOMPARE(transducers.at(id)->hardwareAddress().channelNumber(), id);
            QCOMPARE(transducers.at(id)->transducerParameters(), parameters.at(id));
            QCOMPARE(parameters.at(id)->transducerMeasuringParameters()->ID(), id);
            QCOMPARE(container->getTransducerParent(id), static_cast<QObject*>(transceiver));
        }
        // Ids outside 0 and 1, on either side, give no parent.
        QCOMPARE(container->getTransducerParent(2), nullptr);
        QCOMPARE(container->getTransducerParent(-1), nullptr);

        QSignalSpy logging(transceiver, &ES_transceiverBase::setDataLogging);
        container->setDataLoggingOn(true);
        QCOMPARE(logging.count(), 1);
        QCOMPARE(logging.at(0).at(0).toBool(), true);
    }

    void aReplaySilencesTheDriverAndLeavesLikeLiveData()
    {
        ReplayFile::Record r;
        // The replay record's first sample of 42 tells its data apart from the live record's first
        // sample of 7.
        r.firstSample = 42;
        QVERIFY(ReplayFile::write(ReplayFile::entries({ReplayFile::record(r)})));
        std::unique_ptr<EchosounderTransceivers> container;
        captureLog([&] { container = std::make_unique<EchosounderTransceivers>(nullptr); });
        ES_transceiverBase* transceiver = container->transceivers().first();
        QSignalSpy measured(container.get(), &EchosounderTransceivers::measurementFromTransducer);
        QSignalSpy complete(container.get(), &EchosounderTransceivers::completeBinaryMeasurement);
        QSignalSpy reported(container.get(), &EchosounderTransceivers::sensorParametersUpdated);
        ReplayFile::Record live;
        // Measured with the driver's own parameters (2500 points, 1 cm).
        live.points = 2500;
        live.resolution = 1;
        live.firstSample = 7;
        const QByteArray liveRecord = ReplayFile::record(live);
        auto deliverLive = [&] {
            QMetaObject::invokeMethod(transceiver, "receivedMeasurementData", Q_ARG(QByteArray, liveRecord));
        };

        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        QVERIFY(transceiver->simulationOn());
        // With file simulation on, one simulated ping is expected to deliver the replayed record
        // while the live record that follows is not passed on: one measurement starting at 42 on
        // channel 0, and the replay record itself as the complete binary.
        container->sensorSimulator()->simulateSinglePing();
        deliverLive();
        QCOMPARE(measured.count(), 1);
        QCOMPARE(measured.at(0).at(0).value<std::vector<unsigned short>>().front(), (unsigned short)42);
        QCOMPARE(measured.at(0).at(1).toInt(), 0);
        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.at(0).at(0).toByteArray(), ReplayFile::record(r));
        QCOMPARE(reported.count(), 1);

        diagnostics()->setSimulateDepth(0);
        QVERIFY(!transceiver->simulationOn());
        deliverLive();
        QCOMPARE(measured.count(), 2);
        // With simulation off the live record goes through, and with 2500 points starting at 7 its
        // last sample is expected at 7 + 2499 = 2506.
        QCOMPARE(measured.at(1).at(0).value<std::vector<unsigned short>>().back(), (unsigned short)(7 + 2499));
    }
};

ES_TEST_JUNCTIONBOX(EchosounderTransceiversTest)

#include "echosoundertransceiverstest.moc"
