/*
 * Drives the SPI ping cycle from a current state object. Each transition replaces it with the
 * state its exit() returns, and states call back into the measure, wait and upload steps here.
 * Channel flags record what each channel wants. Parameters set from outside are only marked
 * pending and reach the device just before that channel's next measurement; the refresh timer also
 * marks them pending every 5 s. Uploads become measurement records with a 36-byte header. All
 * controllers share one SPI thread, created by the first init().
 */
#include "echosounderspi_controller.h"

#include "hardware/spipinging/idlestate.h"
#include "hardware/tq305_spi_device.h"
#include "settings/watchdogsingletonwrapper.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

QThread* EchosounderSPI_Controller::sPI_ControllerBackgroundThread = nullptr;
int EchosounderSPI_Controller::s_sequencedSinglePingToggle = 1;

namespace
{
const int kParametersRefreshMs = 5000;
const int kMuteConfirmDelayMs = 3;
const int kPingFinishedMinimumGapMs = 300;
const unsigned int kWatchdogKickMs = 1000;
const unsigned int kWatchdogLimitMs = 10000;
const int kChannel2FrequencyOffset = 1000;
const int kRecordTvgWord = 65;

// Writes the low 16 bits little-endian: 1500 becomes 0xDC then 0x05.
void appendWord(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}
} // namespace

EchosounderSPI_Controller::EchosounderSPI_Controller(QObject* parent)
    : QObject(parent)
    , m_paramsRefreshTimer(new QTimer(this))
    , m_currentState(new IdleState(this))
    , m_waitTimer(new QTimer(this))
{
    // Marks both channels pending every 5 s, so parameters are resent even when unchanged.
    m_paramsRefreshTimer->setInterval(kParametersRefreshMs);
    connect(m_paramsRefreshTimer, &QTimer::timeout, this, &EchosounderSPI_Controller::updateParamsTimerTimeout);
    m_paramsRefreshTimer->start();
    m_waitTimer->setSingleShot(true);
    // The single-shot timeout advances the machine, which ends a wait state.
    connect(m_waitTimer, &QTimer::timeout, this, &EchosounderSPI_Controller::goToNextPingingState);
}

EchosounderSPI_Controller::~EchosounderSPI_Controller()
{
    // The controller owns both the device and the current state.
    delete m_device;
    delete m_currentState;
    if (sPI_ControllerBackgroundThread && sPI_ControllerBackgroundThread->isRunning())
        sPI_ControllerBackgroundThread->quit();
}

bool EchosounderSPI_Controller::init()
{
    if (!sPI_ControllerBackgroundThread) {
        QThread* thread = new QThread;
        thread->setObjectName(QStringLiteral("TKA200 SPI thread"));
        connect(
            thread, &QThread::finished, thread,
            [thread] { WatchdogSingletonWrapper::instance().unregisterThread(thread); }, Qt::DirectConnection);
        sPI_ControllerBackgroundThread = thread;
    }
    QThread* thread = sPI_ControllerBackgroundThread;
    // Child objects such as the timers move with the controller. The device is unparented first
    // because Qt moves only objects without a parent.
    moveToThread(thread);
    if (m_device) {
        m_device->setParent(nullptr);
        m_device->moveToThread(thread);
    }
    if (!thread->isRunning()) {
        // Inherited priority: a priority asked for before the start would not hold.
        thread->start();
        WatchdogSingletonWrapper::instance().registerThread(thread, kWatchdogKickMs, kWatchdogLimitMs,
                                                            thread->objectName());
    }
    // Without a device, init() fails. Passing -1 for each argument keeps the device's stored
    // settings.
    return m_device && m_device->init(-1, -1, -1, -1, -1);
}

void EchosounderSPI_Controller::setSPI_Device(TQ305_SPI_Device* device)
{
    m_device = device;
}

bool EchosounderSPI_Controller::channelWanted(int channelIndex) const
{
    const ChannelFlags& flags = channel(channelIndex);
    return flags.on || flags.singlePing;
}

void EchosounderSPI_Controller::startWaitingTimer()
{
    m_waitTimer->start(m_delayTime);
}

void EchosounderSPI_Controller::ch1Measure()
{
    // Pending parameters reach the device before pingStarting is emitted and the measurement
    // starts.
    if (m_channels[0].parametersPending)
        updateSensorParamaters(0);
    emit pingStarting();
    // A single ping is served by this measurement: it must not repeat.
    m_channels[0].singlePing = false;
    m_device->channelMeasureOnce(0);
}

void EchosounderSPI_Controller::ch2Measure()
{
    if (m_channels[1].parametersPending)
        updateSensorParamaters(1);
    emit pingStarting();
    m_channels[1].singlePing = false;
    m_device->channelMeasureOnce(1);
}

void EchosounderSPI_Controller::bothChMeasure()
{
    for (int index : { 0, 1 }) {
        if (m_channels[index].parametersPending)
            updateSensorParamaters(index);
    }
    emit pingStarting();
    m_channels[0].singlePing = false;
    m_channels[1].singlePing = false;
    // Index 2 asks the device to measure both channels at once.
    m_device->channelMeasureOnce(2);
}

void EchosounderSPI_Controller::emitPingFinished()
{
    // Emits only if more than 300 ms have passed since the previous call. The stamp restarts on
    // every call, so after the first emit, further calls 200 ms apart emit nothing.
    const bool longEnough = !m_pingFinishedStamp.isValid()
                            || m_pingFinishedStamp.elapsed() > kPingFinishedMinimumGapMs;
    m_pingFinishedStamp.start();
    if (longEnough)
        emit pingFinished();
}

QByteArray EchosounderSPI_Controller::measurementRecord(const ChannelParameters& parameters, int channelIndex,
                                                        const QByteArray& samples)
{
    // Header layout: "$NLRD," (6 bytes) and four fixed bytes, then nine 16-bit words (18 bytes),
    // making 28. Eight zero bytes then pad this to kHeaderLength 36. Channel 2's frequency gets
    // 1000 added, so 200 becomes 1200.
    QByteArray record("$NLRD,");
    record.append('\xFF').append('\xFF').append('\0').append('\0');
    const int frequency = parameters.frequency + (channelIndex != 0 ? kChannel2FrequencyOffset : 0);
    for (int value : { frequency, parameters.pulseWidth, parameters.outputPower, parameters.gain,
                       parameters.startingPosition, parameters.numberOfPoints, parameters.samplingResolution,
                       parameters.ultrasonicSpeed, kRecordTvgWord })
        appendWord(record, value);
    record.append(QByteArray(kHeaderLength - record.size(), '\0'));
    return record + samples;
}

void EchosounderSPI_Controller::setMeasurementExpectedLength(int measurementExpectedLength, int ch_number)
{
    // A ch_number of 1 writes the first entry; every other value writes the second.
    m_expectedLength[ch_number == 1 ? 0 : 1] = measurementExpectedLength;
}

void EchosounderSPI_Controller::setDelayTime(int delayTime)
{
    m_delayTime = delayTime;
}

void EchosounderSPI_Controller::channelSetParameters(int channelNumber, int frequency, int pulseWidth,
                                                     int outputPower, int gain, int startingPosition,
                                                     int numberOfPoints, int samplingResolutin, int ultrasonicSpeed,
                                                     int rangeIndex, int capacitor)
{
    const int index = channelNumber == 0 ? 0 : 1;
    m_parameters[index] = ChannelParameters{ frequency,       pulseWidth,     outputPower,
                                             gain,            startingPosition, numberOfPoints,
                                             samplingResolutin, ultrasonicSpeed, rangeIndex,
                                             capacitor };
    // Only marks pending; the device sees the values at the channel's next measurement.
    m_channels[index].parametersPending = true;
}

void EchosounderSPI_Controller::setTransducerMeasurementOnOff(bool on_off_state, int channel_number)
{
    m_channels[channel_number != 0 ? 1 : 0].on = on_off_state;
    // In the idle state a transition starts the cycle at once; otherwise the running cycle picks
    // up the flag.
    if (dynamic_cast<IdleState*>(m_currentState))
        goToNextPingingState();
    // With both channels off, the mute is confirmed 3 ms later unless a single ping is wanted by
    // then.
    if (!anyChannelOn())
        confirmMuteSoonIfNothingWanted();
}

void EchosounderSPI_Controller::startSinglePing(int ch_number)
{
    const int index = ch_number != 0 ? 1 : 0;
    m_channels[index].singlePing = true;
    if (!dynamic_cast<IdleState*>(m_currentState)) {
        // Kept until a measurement of the channel serves it.
        qDebug().noquote() << QStringLiteral("Single ping on channel %1 queued: a ping cycle is running")
                                  .arg(index + 1);
        return;
    }
    // Unmute is reported before the ping. The delayed check then confirms the mute again, once the
    // measurement has cleared the single-ping flag, if no channel is on.
    emit muteConfirmed(false);
    confirmMuteSoonIfNothingWanted();
    goToNextPingingState();
}

void EchosounderSPI_Controller::startSequencedSinglePing()
{
    // The toggle starts at 1, so the first call pings channel 1 (index 0), the next channel 2, and
    // so on.
    s_sequencedSinglePingToggle = s_sequencedSinglePingToggle == 0 ? 1 : 0;
    startSinglePing(s_sequencedSinglePingToggle);
}

void EchosounderSPI_Controller::readAdditionalData()
{
    const int attempts = 5;
    QByteArray data;
    bool success = false;
    // Makes up to five reads, stopping at the first success. The last data is emitted even when
    // every read failed.
    for (int attempt = 0; attempt < attempts && !success; ++attempt)
        data = m_device->readAdditionalData(success);
    emit receivedAdditionalData(data);
}

void EchosounderSPI_Controller::resetTransceiver()
{
    emit transceiverResetSignal(m_device->resetTransceiver());
}

void EchosounderSPI_Controller::ch1UploadData()
{
    uploadData(0);
}

void EchosounderSPI_Controller::ch2UploadData()
{
    uploadData(1);
}

void EchosounderSPI_Controller::uploadData(int channelIndex)
{
    // In a multiplexed cycle the channel-1 upload has already reported the ping's end.
    if (channelIndex == 0 || !m_muxed || !m_channels[0].on)
        emit pingFinished();
    bool success = false;
    const QByteArray samples = m_device->channelUploadData(channelIndex, success);
    if (!success) {
        // A failed upload marks the channel's parameters pending so they are resent before its
        // next measurement; no record is emitted.
        m_channels[channelIndex].parametersPending = true;
        return;
    }
    emit recievedBinaryMessage(measurementRecord(m_parameters[channelIndex], channelIndex, samples), channelIndex);
}

void EchosounderSPI_Controller::updateSensorParamaters(int channelNumber)
{
    const int index = channelNumber == 0 ? 0 : 1;
    // Cleared before the send, so a change arriving later marks the channel pending again.
    m_channels[index].parametersPending = false;
    const ChannelParameters& p = m_parameters[index];
    m_device->channelSetParameters(index, p.frequency, p.pulseWidth, p.outputPower, p.gain, p.startingPosition,
                                   p.numberOfPoints, p.samplingResolution, p.ultrasonicSpeed, p.capacitor);
    emit sensorParametersUpdated(index, p.frequency, p.pulseWidth, p.outputPower, p.gain, p.startingPosition,
                                 p.numberOfPoints, p.samplingResolution, p.ultrasonicSpeed, p.rangeIndex,
                                 p.capacitor);
}

void EchosounderSPI_Controller::goToNextPingingState()
{
    AbstractPingingState* previous = m_currentState;
    AbstractPingingState* next = previous->exit();
    // The new state is current before enter() runs, so any transitions it triggers start from it.
    m_currentState = next;
    // May run further transitions; the previous state goes only after them.
    next->enter();
    delete previous;
}

void EchosounderSPI_Controller::updateParamsTimerTimeout()
{
    m_channels[0].parametersPending = true;
    m_channels[1].parametersPending = true;
}

void EchosounderSPI_Controller::confirmMuteSoonIfNothingWanted()
{
    // With the controller as context, the check runs on its thread and is dropped if the
    // controller is gone.
    QTimer::singleShot(kMuteConfirmDelayMs, this, [this] {
        if (!anyChannelOn() && !anySinglePing())
            emit muteConfirmed(true);
    });
}

void EchosounderSPI_Controller::resumeFromIdleLater()
{
    QTimer::singleShot(0, this, [this] {
        // The checks are made on the later turn because the state or the idle flag may have
        // changed in the meantime.
        if (m_idle && dynamic_cast<IdleState*>(m_currentState))
            goToNextPingingState();
    });
}
