/*
 * Builds the pinging links between a TKA_200_Transceiver, the input and output function sets, the
 * AUX setup and the test-screen settings, and checks them by emitting transceiver and input
 * signals directly. Each Rig starts from default settings with both outputs disabled. It gives the
 * transceiver two transducer parameter sets it owns, then tears the objects down in reverse and
 * resets the settings again. Assigning a function in the AUX setup is what switches the
 * corresponding pinging behaviour on or off.
 */
#include "auxio/es_auxinputfunctions.h"
#include "auxio/es_auxoutputfunctions.h"
#include "auxio/esauxpingingconnections.h"
#include "auxio/muteinfunction.h"
#include "auxio/pingoutfunction.h"
#include "auxio/synchinfunction.h"
#include "junctionboxsettings.h"
#include "nmea/signalemitter.h"
#include "settings/esauxsetup.h"
#include "testregistry.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/tka_200_transceiver.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace JunctionBoxSettings;

namespace
{
// AUX setup choice indexes.
const int kOutPing = 1;
// Output and input choices are indexes into the AUX setup's selection lists. kYes and kNo are the
// index values the test-screen yes/no settings report.
const int kOutSynch = 17;
const int kOutMuteConfirm = 19;
const int kOutReadyToPing = 21;
const int kOutDisabled = 23;
const int kInSynch = 6;
const int kInSynchNoAlr = 8;
const int kInMute = 10;
const int kInAckAll = 2;
const int kYes = 0;
const int kNo = 1;

// The pinging functions between an SPI transceiver without a controller and
// the input and output function sets, on the settings tree.
struct Rig {
    Rig()
    {
        resetToDefaults();
        // Both outputs start disabled, so no output function is assigned until a test chooses one.
        auxSetup()->setAuxOutput1(kOutDisabled);
        auxSetup()->setAuxOutput2(kOutDisabled);
        // One parameter set for each of the two channels. Rig owns them and deletes them only
        // after the transceiver is gone.
        for (int id = 0; id < 2; ++id)
            settings << new ES_transducerParameters;
        transceiver = std::make_unique<TKA_200_Transceiver>(0, 0, settings);
        connections = std::make_unique<ESAuxPingingConnections>(transceiver.get(), testScreen(), auxSetup(), &inputs,
                                                                &outputs);
    }
    ~Rig()
    {
        // The connections go first, while the transceiver and function sets they link still exist;
        // the parameter sets follow the transceiver.
        connections.reset();
        transceiver.reset();
        qDeleteAll(settings);
        // Resetting again leaves default settings behind for the next test.
        resetToDefaults();
    }
    static ESAUXSetup* auxSetup() { return setup()->getAUXSetup(); }

    QList<ES_transducerParameters*> settings;
    std::unique_ptr<TKA_200_Transceiver> transceiver;
    ES_AuxInputFunctions inputs;
    ES_AuxOutputFunctions outputs;
    std::unique_ptr<ESAuxPingingConnections> connections;
};
} // namespace

// Synch and mute inputs and outputs taking part in the pinging.
class AuxPingingConnectionsTest : public QObject
{
    Q_OBJECT
private slots:
    void pingOutPulsesAtEveryPingStartWhileAssigned()
    {
        Rig rig;
        Rig::auxSetup()->setAuxOutput1(kOutPing);
        emit rig.transceiver->pingStarting();
        QVERIFY(rig.outputs.getFunctionsState("Ping+"));
        // The ping pulse ends by itself; QTRY_VERIFY polls until the output drops.
        QTRY_VERIFY(!rig.outputs.getFunctionsState("Ping+"));

        emit rig.transceiver->pingStarting();
        QVERIFY(rig.outputs.getFunctionsState("Ping+"));
        // Unassigning drives the output off at once.
        Rig::auxSetup()->setAuxOutput1(kOutDisabled);
        QVERIFY(!rig.outputs.getFunctionsState("Ping+"));
        emit rig.transceiver->pingStarting();
        QVERIFY(!rig.outputs.getFunctionsState("Ping+"));
    }

    void muteConfirmAndReadyToPingFollowTheTransceiver()
    {
        Rig rig;
        emit rig.transceiver->muteConfirmed(true);
        // Unassigned, a transceiver mute confirmation leaves the output untouched.
        QVERIFY(!rig.outputs.getFunctionsState("MuteConfirm+"));
        Rig::auxSetup()->setAuxOutput2(kOutMuteConfirm);
        emit rig.transceiver->muteConfirmed(true);
        QVERIFY(rig.outputs.getFunctionsState("MuteConfirm+"));

        Rig::auxSetup()->setAuxOutput1(kOutReadyToPing);
        // Ready-to-ping turns on as soon as it is assigned, goes off at a ping's start and comes
        // back at its finish.
        QVERIFY(rig.outputs.getFunctionsState("ReadyToPing+"));
        emit rig.transceiver->pingStarting();
        QVERIFY(!rig.outputs.getFunctionsState("ReadyToPing+"));
        emit rig.transceiver->pingFinished();
        QVERIFY(rig.outputs.getFunctionsState("ReadyToPing+"));
    }

    void synchInPingsOncePerRisingEdgeUnlessMuted()
    {
        Rig rig;
        QSignalSpy pings(rig.transceiver.get(), &TKA_200_Transceiver::sequencedSinglePingStart);
        // Before any assignment the first edge only starts the running state.
        emit rig.inputs.auxSynchInChanged(true);
        QVERIFY(rig.connections->synchIn()->isRunning());
        QCOMPARE(pings.size(), 0);

        Rig::auxSetup()->setAuxInput4(kInSynch);
        // Selecting synch-in sets the pinging sequence to 1 and switches the sensor-muted alert
        // on.
        QCOMPARE(testScreen()->getPingingSequence(), 1);
        QCOMPARE(testScreen()->getUseSensorMutedAlert(), kYes);
        emit rig.inputs.auxSynchInChanged(true);
        QCOMPARE(pings.size(), 1);
        // terminateSinglePing is called by name through the meta-object. The falling edge after it
        // starts no ping.
        QMetaObject::invokeMethod(rig.transceiver.get(), "terminateSinglePing");
        emit rig.inputs.auxSynchInChanged(false);
        QCOMPARE(pings.size(), 1);

        // 0 is the muted state here, as the mute test reads back, and a muted sensor ignores the
        // rising edge.
        testScreen()->setSensorMute(0);
        emit rig.inputs.auxSynchInChanged(true);
        QCOMPARE(pings.size(), 1);

        Rig::auxSetup()->setAuxInput4(kInAckAll);
        QVERIFY(!rig.connections->synchIn()->isRunning());
        QCOMPARE(testScreen()->getPingingSequence(), 0);
        // The synch-in deselection leaves the muted-sensor alert off.
        QCOMPARE(testScreen()->getUseSensorMutedAlert(), kNo);
    }

    void synchOutWaitsBeforePingsOnlyWithoutSynchIn()
    {
        Rig rig;
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        Rig::auxSetup()->setAuxOutput1(kOutSynch);
        // Assigning synch-out turns the wait state on and publishes it.
        QCOMPARE(testScreen()->getPingingUsingWaitState(), kYes);
        QVERIFY(publishedNames(published).contains("PingingUsingWaitState"));
        emit rig.transceiver->pingFinished();
        QVERIFY(rig.outputs.getFunctionsState("SynchOut+"));

        Rig::auxSetup()->setAuxInput4(kInSynchNoAlr);
        QCOMPARE(testScreen()->getUseSensorMutedAlert(), kNo);
        // Adding synch-in without alert turns the wait state off again and leaves the muted-sensor
        // alert off.
        QCOMPARE(testScreen()->getPingingUsingWaitState(), kNo);
    }

    void muteInMutesAndReappliesBothChannels()
    {
        Rig rig;
        QSignalSpy ch1(testScreen(), &ESTestScreenSetup::Ch1PingingOnChanged);
        QSignalSpy ch2(testScreen(), &ESTestScreenSetup::Ch2PingingOnChanged);
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        const int ch1Before = testScreen()->getCh1PingingOn();
        emit rig.inputs.auxMuteSensorChanged(true);
        QCOMPARE(testScreen()->getSensorMute(), 0);
        QCOMPARE(testScreen()->getUseSensorMutedAlert(), kYes);
        QCOMPARE(ch1.size(), 1);
        QCOMPARE(ch2.size(), 1);
        // Both channel signals are emitted once with their unchanged values, so muting re-applies
        // the pinging state rather than altering it.
        QCOMPARE(ch1.at(0).at(0).toInt(), ch1Before);
        // The alert setting is published before the mute itself.
        QCOMPARE(publishedNames(published), QStringList({ "UseSensorMutedAlert", "SensorMute" }));

        emit rig.inputs.auxMuteSensorWithoutAlertChanged(true);
        QCOMPARE(testScreen()->getUseSensorMutedAlert(), kNo);
        emit rig.inputs.auxMuteSensorWithoutAlertChanged(false);
        // Releasing mute-without-alert unmutes the sensor and restores the muted-sensor alert to
        // yes.
        QCOMPARE(testScreen()->getSensorMute(), 1);
        QCOMPARE(testScreen()->getUseSensorMutedAlert(), kYes);
        Rig::auxSetup()->setAuxInput4(kInMute);
        QVERIFY(rig.connections->muteIn()->isSelected());
    }
};

ES_TEST_JUNCTIONBOX(AuxPingingConnectionsTest)
#include "auxpingingconnectionstest.moc"
