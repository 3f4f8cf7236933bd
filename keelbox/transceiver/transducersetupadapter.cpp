/*
 * Connects the settings objects to the echosounder transceiver. The constructor links each
 * transducer setup's change signals to the measuring parameters of the first and second entries in
 * the parameter list, and links the test screen's restart request. At start-up,
 * setTransducerParameters pushes the values the setups hold now, and
 * initializePingSetupConnections then links the test-screen signals for pinging, single pings,
 * channel choice and ping delay. Each transceiver call goes to the first transceiver in the list
 * and is skipped when there is none. When isTka100() is true, switching one channel on writes the
 * other channel's flags to off with signals blocked, then serializes them.
 */
#include "transducersetupadapter.h"

#include "echosoundertransceivers.h"
#include "es_transceiverbase.h"
#include "es_transducermeasuringparameters.h"
#include "es_transducerparameters.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QSignalBlocker>

namespace {
// The values compared with getPingingSequence(); any other value makes applyPingingSequence do
// nothing.
enum PingingSequence { Continuous = 0, SinglePing = 1 };
// Test-screen enumerations: pinging "ON" is 0, sensor mute "off" (not muted) is 1.
const int kPingingOn = 0;
// Written into the other channel's pinging flags when the single-channel transceiver moves to a
// newly enabled channel.
const int kPingingOff = 1;
const int kNotMuted = 1;

// Asked on every call rather than cached. initializePingSetupConnections, however, decides only
// once, at connect time, whether the channel-number signal is wired at all.
bool isTka100()
{
    return SystemInformation::instance().isTka100();
}
} // namespace

// QList::value returns a default-constructed pointer (nullptr) for a missing index, so with fewer
// than two parameter entries m_firstParameters or m_secondParameters is null. Later code checks
// both for that. transceivers itself is dereferenced here and must not be null.
TransducerSetupAdapter::TransducerSetupAdapter(EchosounderTransceivers* transceivers,
                                               ESTransducerSelectSetup* transducerSelectSetup,
                                               ESTestScreenSetup* testScreenSetup, QObject* parent)
    : QObject(parent)
    , m_transceivers(transceivers)
    , m_firstParameters(transceivers->transducerParametersList().value(0))
    , m_secondParameters(transceivers->transducerParametersList().value(1))
    , m_transducerSelectSetup(transducerSelectSetup)
    , m_testScreenSetup(testScreenSetup)
{
    // Binding here means setup changes reach the parameters from construction on; the values held
    // before that reach them only through setTransducerParameters.
    connectTransducer1_ParametersAndSetup();
    connectTransducer2_ParametersAndSetup();
    connectTestScreenSetupParameters();
}

// Only the first transceiver is ever addressed. The result is nullptr when the list is empty, so
// every caller checks it.
ES_transceiverBase* TransducerSetupAdapter::transceiver() const
{
    return m_transceivers->transceivers().value(0);
}

void TransducerSetupAdapter::bindSetupToParameters(EsTransducerSetup* setup, ES_transducerParameters* parameters)
{
    // Without a parameters entry the setup stays unconnected, so its later changes reach nothing.
    if (!parameters)
        return;
    ES_transducerMeasuringParameters* p = parameters->transducerMeasuringParameters();
    // The range travels as the setup's enum value and is converted by changeRangeFromEnum. The
    // other fields are passed straight to their setters.
    connect(setup, &EsTransducerSetup::RangeChanged, p, &ES_transducerMeasuringParameters::changeRangeFromEnum);
    connect(setup, &EsTransducerSetup::SensorFrequencyChanged, p, &ES_transducerMeasuringParameters::setFrequency);
    connect(setup, &EsTransducerSetup::SensorGainChanged, p, &ES_transducerMeasuringParameters::setGain);
    connect(setup, &EsTransducerSetup::SensorOutputPowerChanged, p,
            &ES_transducerMeasuringParameters::setOutputPower);
    connect(setup, &EsTransducerSetup::SensorPulseWidthChanged, p, &ES_transducerMeasuringParameters::setPulseWidth);
    connect(setup, &EsTransducerSetup::SensorSampleNumberChanged, p,
            &ES_transducerMeasuringParameters::setNumberOfSamplingPoints);
    connect(setup, &EsTransducerSetup::SensorSamplingResolutionChanged, p,
            &ES_transducerMeasuringParameters::setSamplingResolution);
    connect(setup, &EsTransducerSetup::SensorStartingPositionChanged, p,
            &ES_transducerMeasuringParameters::setStartingPositionOfSamples);
    connect(setup, &EsTransducerSetup::SensorUltrasonicSpeedChanged, p,
            &ES_transducerMeasuringParameters::setUltrasonicSpeed);
}

void TransducerSetupAdapter::connectTransducer1_ParametersAndSetup()
{
    bindSetupToParameters(m_transducerSelectSetup->getTransducerSetup1(), m_firstParameters);
}

void TransducerSetupAdapter::connectTransducer2_ParametersAndSetup()
{
    bindSetupToParameters(m_transducerSelectSetup->getTransducerSetup2(), m_secondParameters);
}

void TransducerSetupAdapter::connectTestScreenSetupParameters()
{
    // The signal's value is not read: every emission resets the transceiver, if one exists.
    connect(m_testScreenSetup, &ESTestScreenSetup::RestartTransceiverChanged, this, [this] {
        if (ES_transceiverBase* t = transceiver())
            t->resetTransceiver();
    });
}

void TransducerSetupAdapter::getTransceiverInfo()
{
    // Forwards the info request to the first transceiver; nothing is done when there is none.
    if (ES_transceiverBase* t = transceiver())
        t->getTranscieverInfo();
}

void TransducerSetupAdapter::setTransducerParameters()
{
    // The signal bindings carry only later changes, so the values already held by both setups are
    // copied over once here.
    const EsTransducerSetup* first = m_transducerSelectSetup->getTransducerSetup1();
    const EsTransducerSetup* second = m_transducerSelectSetup->getTransducerSetup2();
    using Getter = int (EsTransducerSetup::*)() const;
    using Setter = void (ES_transducerMeasuringParameters::*)(int);
    // Each pair is a getter on the setup and the matching int setter on the measuring parameters,
    // applied to both transducers alike. A new int field needs a pair here as well as a connect in
    // bindSetupToParameters.
    const QList<QPair<Getter, Setter>> copies{
        {&EsTransducerSetup::getSensorFrequency, &ES_transducerMeasuringParameters::setFrequency},
        {&EsTransducerSetup::getSensorGain, &ES_transducerMeasuringParameters::setGain},
        {&EsTransducerSetup::getSensorOutputPower, &ES_transducerMeasuringParameters::setOutputPower},
        {&EsTransducerSetup::getSensorPulseWidth, &ES_transducerMeasuringParameters::setPulseWidth},
        {&EsTransducerSetup::getSensorStartingPosition, &ES_transducerMeasuringParameters::setStartingPositionOfSamples},
        {&EsTransducerSetup::getSensorSampleNumber, &ES_transducerMeasuringParameters::setNumberOfSamplingPoints},
        {&EsTransducerSetup::getSensorSamplingResolution, &ES_transducerMeasuringParameters::setSamplingResolution},
        {&EsTransducerSetup::getSensorUltrasonicSpeed, &ES_transducerMeasuringParameters::setUltrasonicSpeed},
    };
    ES_transducerMeasuringParameters* p1 = m_firstParameters ? m_firstParameters->transducerMeasuringParameters() : nullptr;
    ES_transducerMeasuringParameters* p2 = m_secondParameters ? m_secondParameters->transducerMeasuringParameters() : nullptr;
    // For every pair, setup 1 feeds p1 and setup 2 feeds p2. A missing parameters entry skips only
    // its own side, and its setup is then never read.
    for (const auto& copy : copies) {
        if (p1)
            (p1->*copy.second)((first->*copy.first)());
        if (p2)
            (p2->*copy.second)((second->*copy.first)());
    }
    // The range goes through the enum conversion rather than through the int table, and is set
    // after all the table fields.
    if (p1)
        p1->changeRangeFromEnum(first->getRange());
    if (p2)
        p2->changeRangeFromEnum(second->getRange());
    // The sequence is applied as if PingingSequenceChanged had fired, because the signal
    // connection is made only later in initializePingSetupConnections.
    applyPingingSequence(m_testScreenSetup->getPingingSequence());
    if (ES_transceiverBase* t = transceiver())
        t->setManualDelay(m_testScreenSetup->getPingingFrequency() == 1, m_testScreenSetup->getPingDelay());
}

void TransducerSetupAdapter::applyPingingSequence(int sequence)
{
    ES_transceiverBase* t = transceiver();
    if (!t)
        return;
    // Single-ping mode switches measurement off on channels 0 and 1; pings then come only from
    // singlePingRequested.
    if (sequence == SinglePing) {
        t->turnTransducerMeasurementOnOff(false, 0);
        t->turnTransducerMeasurementOnOff(false, 1);
        return;
    }
    // Values other than Continuous and SinglePing leave the transceiver unchanged.
    if (sequence != Continuous)
        return;
    // This path only switches channels on. For example, with Ch1 at 0, Ch2 at 1 and mute at 1,
    // only channel 0 is turned on, and channel 1 keeps whatever state it had.
    const bool notMuted = m_testScreenSetup->getSensorMute() == kNotMuted;
    if (m_testScreenSetup->getCh1PingingOn() == kPingingOn && notMuted)
        t->turnTransducerMeasurementOnOff(true, 0);
    if (m_testScreenSetup->getCh2PingingOn() == kPingingOn && notMuted)
        t->turnTransducerMeasurementOnOff(true, 1);
}

void TransducerSetupAdapter::initializePingSetupConnections()
{
    ESTestScreenSetup* ts = m_testScreenSetup;
    // These links exist only after this call, so earlier test-screen changes are not acted on,
    // apart from what setTransducerParameters applied.
    connect(ts, &ESTestScreenSetup::PingingSequenceChanged, this, &TransducerSetupAdapter::applyPingingSequence);
    // Checked once here: if isTka100() is false at this moment, channel-number changes are never
    // handled.
    if (isTka100())
        connect(ts, &ESTestScreenSetup::SensorChannelNumberChanged, this,
                &TransducerSetupAdapter::setTka100ChannelNumber);
    connect(ts, &ESTestScreenSetup::Ch1PingingOnChanged, this, &TransducerSetupAdapter::setCh1PingingOn);
    connect(ts, &ESTestScreenSetup::Ch2PingingOnChanged, this, &TransducerSetupAdapter::setCh2PingingOn);
    // The lambdas fix the channel index: Ch1 maps to 0 and Ch2 to 1.
    connect(ts, &ESTestScreenSetup::Ch1SinglePingChanged, this, [this](int v) { singlePingRequested(0, v); });
    connect(ts, &ESTestScreenSetup::Ch2SinglePingChanged, this, [this](int v) { singlePingRequested(1, v); });
    // Linked only if a transceiver exists at the time of this call; one added later gets no reset
    // of its single-ping flags.
    if (ES_transceiverBase* t = transceiver())
        connect(t, &ES_transceiverBase::singlePingFinished, this, &TransducerSetupAdapter::resetSinglePings);
    // Each of these two lambdas takes its own value from the signal and reads the other from the
    // settings, so a change to either one resends both.
    connect(ts, &ESTestScreenSetup::PingingFrequencyChanged, this, [this](int v) {
        if (ES_transceiverBase* t = transceiver())
            t->setManualDelay(v == 1, m_testScreenSetup->getPingDelay());
    });
    connect(ts, &ESTestScreenSetup::PingDelayChanged, this, [this](int v) {
        if (ES_transceiverBase* t = transceiver())
            t->setManualDelay(m_testScreenSetup->getPingingFrequency() == 1, v);
    });
}

void TransducerSetupAdapter::singlePingRequested(int channel, int value)
{
    ES_transceiverBase* t = transceiver();
    // A value of 0 is ignored, and so is any request outside single-ping mode. This includes the 0
    // that resetSinglePings writes.
    if (t && m_testScreenSetup->getPingingSequence() == SinglePing && value != 0)
        t->singlePing(channel);
}

void TransducerSetupAdapter::resetSinglePings()
{
    // Outside single-ping mode the flags are left alone. Inside it, both flags are cleared after
    // any finished ping, whichever channel pinged, and each is serialized separately.
    if (m_testScreenSetup->getPingingSequence() != SinglePing)
        return;
    m_testScreenSetup->setCh1SinglePing(0);
    m_testScreenSetup->serializeSingleProperty(QStringLiteral("Ch1SinglePing"));
    m_testScreenSetup->setCh2SinglePing(0);
    m_testScreenSetup->serializeSingleProperty(QStringLiteral("Ch2SinglePing"));
}

void TransducerSetupAdapter::setCh1PingingOn(int v)
{
    // Ch1 is channel 0 in setChannelPingingOn.
    setChannelPingingOn(0, v);
}

void TransducerSetupAdapter::setCh2PingingOn(int v)
{
    // Ch2 is channel 1 in setChannelPingingOn.
    setChannelPingingOn(1, v);
}

// Channel index 0 is the settings' "Ch1" (transducer 0), 1 is "Ch2" (transducer 1).
void TransducerSetupAdapter::setChannelPingingOn(int channel, int v)
{
    ESTestScreenSetup* ts = m_testScreenSetup;
    ES_transceiverBase* t = transceiver();
    // Per-channel switching applies only in continuous mode; in single-ping mode both channels
    // stay off, as applyPingingSequence left them.
    if (!t || ts->getPingingSequence() != Continuous)
        return;
    // Assumes channel is 0 or 1, so that other is the remaining one.
    const int other = 1 - channel;
    // The switch state is read back from the settings; v only selects the single-channel steps
    // below.
    const int ownPinging = channel == 0 ? ts->getCh1PingingOn() : ts->getCh2PingingOn();
    const int otherPinging = other == 0 ? ts->getCh1PingingOn() : ts->getCh2PingingOn();
    const bool notMuted = ts->getSensorMute() == kNotMuted;
    // The single-channel transceiver moves to the other channel instead of going silent.
    if (isTka100() && otherPinging == kPingingOn && notMuted && v == kPingingOff) {
        t->turnTransducerMeasurementOnOff(true, other);
        return;
    }
    // Turns this channel on when its flag is kPingingOn and sound is not muted, and off otherwise.
    t->turnTransducerMeasurementOnOff(ownPinging == kPingingOn && notMuted, channel);
    // The rest runs only when a channel is switched on and isTka100() is true.
    if (v != kPingingOn || !isTka100())
        return;
    {
        // While ts is blocked, any change signal these setters emit is suppressed. Without that,
        // it could reach setCh1PingingOn or setCh2PingingOn and run this method again for the
        // other channel. The block ends with the scope.
        const QSignalBlocker silent(ts);
        if (other == 0) {
            ts->setCh1PingingOn(kPingingOff);
            ts->setCh1PingingOnBeforeStandby(kPingingOff);
        } else {
            ts->setCh2PingingOn(kPingingOff);
            ts->setCh2PingingOnBeforeStandby(kPingingOff);
        }
    }
    // Serialized after the blocker is released; only the current flag name is written, not the
    // before-standby one.
    ts->serializeSingleProperty(other == 0 ? QStringLiteral("Ch1PingingOn") : QStringLiteral("Ch2PingingOn"));
    {
        const QSignalBlocker silent(ts);
        // Set silently so that setTka100ChannelNumber, which listens to
        // SensorChannelNumberChanged, is not started from here.
        ts->setSensorChannelNumber(channel);
    }
    ts->serializeSingleProperty(QStringLiteral("SensorChannelNumber"));
}

// Makes the chosen channel the only one pinging. Before that, its range is matched to the other
// channel's range, capped at its own maximum.
void TransducerSetupAdapter::setTka100ChannelNumber(int channel_number)
{
    EsTransducerSetup* selected = channel_number == 0 ? m_transducerSelectSetup->getTransducerSetup1()
                                                      : m_transducerSelectSetup->getTransducerSetup2();
    EsTransducerSetup* other = channel_number == 0 ? m_transducerSelectSetup->getTransducerSetup2()
                                                   : m_transducerSelectSetup->getTransducerSetup1();
    // Example: the other range is 5, the selected range is 2, and the max range enum is 4. The new
    // range is qMin(5, 4) = 4. Equal ranges skip this step.
    if (other->getRange() != selected->getRange()) {
        // The chosen channel takes over the other's range, within its own maximum.
        const int range = qMin(other->getRange(),
                               RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(selected->getMaxRange()));
        selected->setRange(range);
        // Serialized only when the range was changed.
        selected->serializeSingleProperty(QStringLiteral("Range"));
    }
    ESTestScreenSetup* ts = m_testScreenSetup;
    {
        const QSignalBlocker silent(ts);
        // The flag is stored first with signals blocked, so that setChannelPingingOn later reads
        // kPingingOn back from the settings.
        if (channel_number == 0) {
            ts->setCh1PingingOn(kPingingOn);
            ts->setCh1PingingOnBeforeStandby(kPingingOn);
        } else {
            ts->setCh2PingingOn(kPingingOn);
            ts->setCh2PingingOnBeforeStandby(kPingingOn);
        }
    }
    // Then exactly one explicit notification is sent. It reaches setCh1PingingOn or
    // setCh2PingingOn, which switches the transceiver to this channel.
    if (channel_number == 0)
        Q_EMIT ts->Ch1PingingOnChanged(kPingingOn);
    else
        Q_EMIT ts->Ch2PingingOnChanged(kPingingOn);
    {
        // The other channel's flags are set to off again, silently, after the explicit signal has
        // been handled.
        const QSignalBlocker silent(ts);
        if (channel_number == 0) {
            ts->setCh2PingingOn(kPingingOff);
            ts->setCh2PingingOnBeforeStandby(kPingingOff);
        } else {
            ts->setCh1PingingOn(kPingingOff);
            ts->setCh1PingingOnBeforeStandby(kPingingOff);
        }
    }
    // Both flags are serialized at the end, whether or not either one changed.
    ts->serializeSingleProperty(QStringLiteral("Ch1PingingOn"));
    ts->serializeSingleProperty(QStringLiteral("Ch2PingingOn"));
}
