/*
 * Shared setup for the data sender tests: a fake transceiver that exposes two transducers, and a
 * fixture that owns a sender wired to it. Construction resets the global settings and both shared
 * bottom detectors, then builds the sender, stops its timer and replaces its clock with the
 * fixture's clockMs field, so time moves only when ping or a test adds to it. Destruction releases
 * the sender before resetting the globals again, so no test sees another's state. Samples are fed
 * through ping, which advances the clock by 500 ms each time.
 */
#pragma once

#include "rootautofunctionsrestorer.h"

#include "processing/bottomdetection.h"
#include "processing/es_datasender.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "transceiver/es_transceiverbase.h"
#include "transceiver/es_transducerbase.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"

#include <QTimer>

#include <memory>

// A transceiver with two transducers (ids 0 and 1 on hardware channels 0
// and 1) that only records the raw-record switch.
class FakeTransceiver : public ES_transceiverBase
{
    Q_OBJECT
public:
    // measuring collects each transducer's measuring parameters in id order, at indices 0 and 1,
    // so the fixture can tune them after construction.
    FakeTransceiver()
        : ES_transceiverBase(0, 0)
    {
        QList<ES_transducerBase*> transducers;
        for (int id = 0; id < 2; ++id) {
            auto* transducer = new ES_transducerBase(ES_transducerHardwareAddress(0, id), id);
            auto* parameters = new ES_transducerParameters(this);
            transducer->setTransducerParameters(parameters);
            measuring.append(parameters->transducerMeasuringParameters());
            transducers.append(transducer);
        }
        setAvailableTransducers(transducers);
    }
    // Both overrides do nothing, so info requests and resets coming from the sender have no effect
    // in the tests.
    void getTranscieverInfo() override {}
    void resetTransceiver() override {}

    QList<ES_transducerMeasuringParameters*> measuring;
};

// Settings at their defaults, a fresh shared detector, a data sender on a
// played clock with its timer stopped (ticks are called directly).
struct DataSenderFixture
{
    DataSenderFixture()
    {
        resetSettings();
        resetDetectors();
        BottomDetection::instance(1)->setSensorPowerPercentage(100.0f); // what a new sender takes it to hold
        sender.reset(new ES_dataSender);
        // With the timer stopped, tests call sendingTimerTimeout themselves, one call per
        // simulated second.
        sender->sendingTimer()->stop();
        // The lambda captures this, so the sender must not outlive the fixture; the destructor
        // releases it first.
        sender->setClock([this] { return clockMs; });
        sender->setTransceivers({&transceiver});
        for (ES_transducerMeasuringParameters* p : transceiver.measuring)
            setResolution(p, 4, 4); // 4 cm per sample, 100 m
    }
    ~DataSenderFixture()
    {
        // The sender is released before the settings reset because its clock lambda refers to this
        // fixture.
        sender.reset();
        resetSettings();
        resetDetectors();
    }

    static void resetSettings()
    {
        ESDataClass::instance()->getESSetup()->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(
            SerializableClass::ExclusionMap());
    }
    // The shared detectors of both channels forget the bottoms they track.
    static void resetDetectors()
    {
        // The detectors are numbered 1 and 2 here, while ping, record and transducerSetup use
        // indices 0 and 1.
        for (int channel = 1; channel <= 2; ++channel)
            BottomDetection::instance(channel)->resetParameters();
    }
    static void setResolution(ES_transducerMeasuringParameters* p, int resolution, int rangeIndex)
    {
        p->setSamplingResolution(resolution);
        p->changeRangeFromEnum(rangeIndex);
    }
    static EsTransducerSetup* transducerSetup(int channelIndex)
    {
        ESTransducerSelectSetup* select =
            ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
        // Any index other than 0 returns the second transducer's setup.
        return channelIndex == 0 ? select->getTransducerSetup1() : select->getTransducerSetup2();
    }
    static ESTestScreenSetup* testScreen() { return ESDataClass::instance()->getESSetup()->getTestScreenSetup(); }

    void ping(const std::vector<unsigned short>& samples, int channelIndex)
    {
        // Each ping adds 500 ms before delivery, so two pings make one second of sender time.
        clockMs += 500;
        sender->measurementFromTransducer(samples, channelIndex);
    }
    // record returns a reference into the sender's per-channel list, while echo works on a copy of
    // that record rather than the const reference.
    const Es_chanelMeasurementData& record(int index) const { return sender->channelRecords().at(index); }
    std::vector<unsigned int> echo(int index) const
    {
        Es_chanelMeasurementData copy = record(index);
        return copy.getCompleteMeasurementVector();
    }

    // Declared first, the restorer is constructed before the transceiver and sender and destroyed
    // after them.
    RootAutoFunctionsRestorer autoFunctions;
    // A fixed start value makes the date and time stamps taken from this clock repeat across runs.
    qint64 clockMs = 1700000000000;
    FakeTransceiver transceiver;
    // Held by pointer so the destructor can release the sender before the settings are reset.
    std::unique_ptr<ES_dataSender> sender;
};
