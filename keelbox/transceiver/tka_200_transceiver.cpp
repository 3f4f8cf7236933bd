/*
 * Drives an SPI-attached two-channel board through an EchosounderSPI_Controller, which may live on
 * another thread. setSensorSpi creates and wires the controller. Commands reach it through signals
 * or CrossThreadCall posts, and each upload comes back twice: once counted directly in
 * m_pendingUploads on the emitting thread, and once queued into receivedMeasurementData. Comparing
 * those counts lets receivedMeasurementData deliver only the newest queued upload per channel. The
 * delay covers both transducers and is sent with channel -1. Single pings share one timer at twice
 * that delay. stopController runs before a controller is replaced and on destruction.
 */
#include "tka_200_transceiver.h"

#include "es_transducerbase.h"
#include "es_transducermeasuringparameters.h"
#include "es_transducerparameters.h"
#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/tq305_spi_device.h"
#include "settings/crossthreadcall.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace
{
// The info block needs at least 2*5 = 10 bytes.
const int kInfoWords = 5;
// Added to the Frequency written for any channel other than 0, so 200 on channel 1 becomes 1200.
const int kChannel2FrequencyOffset = 1000;

// Writes the low byte first and keeps only 16 bits: 1500 becomes 0xDC 0x05, and 70000 would be
// written as 4464.
void appendWord(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

quint16 wordAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

// Channel 0 maps to index 0; every other channel, including negative ones, maps to index 1.
int channelIndex(int channel)
{
    return channel == 0 ? 0 : 1;
}
} // namespace

TKA_200_Transceiver::TKA_200_Transceiver(int transceiverID, int transducerBaseID,
                                         QList<ES_transducerParameters*> settings, QObject* parent)
    : ES_transceiverBase(transceiverID, transducerBaseID, parent)
    , m_singlePingTimer(new QTimer(this))
{
    // Set here because the std::atomic<int> array has no initializer in the class.
    m_pendingUploads[0] = 0;
    m_pendingUploads[1] = 0;
    m_singleChannel = true;
    m_singlePingPending = false;
    m_transducers << new ES_transducerBase(ES_transducerHardwareAddress(0, 0, false, false), m_transducerBaseID, this)
                  << new ES_transducerBase(ES_transducerHardwareAddress(0, 1, false, false), m_transducerBaseID + 1,
                                           this);
    setTransducersSettings(settings);
    m_singlePingTimer->setSingleShot(true);
    connect(m_singlePingTimer, &QTimer::timeout, this, &TKA_200_Transceiver::terminateSinglePing);
}

TKA_200_Transceiver::~TKA_200_Transceiver()
{
    stopController();
}

// The member is cleared before deleting, so no later call here can reach the old controller. If
// the controller belongs to this thread, or its thread is not running, it is deleted directly.
// Otherwise the blocking post deletes it on its own thread, and wait returns once that thread
// finishes.
void TKA_200_Transceiver::stopController()
{
    EchosounderSPI_Controller* controller = m_controller;
    m_controller = nullptr;
    if (!controller)
        return;
    QThread* thread = controller->thread();
    if (thread == QThread::currentThread() || !thread->isRunning()) {
        delete controller;
        return;
    }
    // Its timers and device belong to the SPI thread: they go there, then the thread ends.
    CrossThreadCall::post(controller, [controller] { delete controller; }, Qt::BlockingQueuedConnection);
    thread->wait();
}

// A previous controller is stopped first. The delay lambda drops the channel argument, because the
// controller takes a single delay. init is called only on Linux.
void TKA_200_Transceiver::setSensorSpi(TQ305_SPI_Device* device)
{
    stopController();
    m_controller = new EchosounderSPI_Controller;
    m_controller->setSPI_Device(device);
    EchosounderSPI_Controller* c = m_controller;
    connect(this, &ES_transceiverBase::setMeasurementDelay, c,
            [c](int delay, int) { c->setDelayTime(delay); });
    connect(this, &ES_transceiverBase::setMeasurementExpectedLength, c,
            &EchosounderSPI_Controller::setMeasurementExpectedLength);
    connect(this, &TKA_200_Transceiver::channelSetParameters, c, &EchosounderSPI_Controller::channelSetParameters);
    connect(this, SIGNAL(singlePingStart(int)), c, SLOT(startSinglePing(int)));
    connect(this, SIGNAL(sequencedSinglePingStart()), c, SLOT(startSequencedSinglePing()));
    connect(this, SIGNAL(useWaitState(bool)), c, SLOT(setUseWaitState(bool)));
    // This direct connection runs on the emitting thread at emission time. By the time the queued
    // receivedMeasurementData handles an upload, the counter already includes every later upload
    // emitted so far.
    connect(
        c, &EchosounderSPI_Controller::recievedBinaryMessage, this,
        [this](const QByteArray&, int channel) { countUpload(channel); }, Qt::DirectConnection);
    connect(c, &EchosounderSPI_Controller::recievedBinaryMessage, this, &TKA_200_Transceiver::receivedMeasurementData,
            Qt::QueuedConnection);
    connect(c, &EchosounderSPI_Controller::sensorParametersUpdated, this,
            &ES_transceiverBase::sensorParametersUpdated);
    connect(c, &EchosounderSPI_Controller::receivedAdditionalData, this,
            &TKA_200_Transceiver::transceiverInfoRecieved);
    connect(c, &EchosounderSPI_Controller::pingStarting, this, &ES_transceiverBase::pingStarting);
    connect(c, &EchosounderSPI_Controller::pingFinished, this, &ES_transceiverBase::pingFinished);
    connect(c, &EchosounderSPI_Controller::muteConfirmed, this, &ES_transceiverBase::muteConfirmed);
    if (SystemInformation::instance().isLinux())
        c->init();
}

void TKA_200_Transceiver::countUpload(int channel)
{
    ++m_pendingUploads[channelIndex(channel)];
}

// Uses the largest range and travel time across both transducers. For example, a range of 150 with
// both channels on gives 700-200 = 500 ms. A range of 800 with a travel time of 1066 ms gives
// 1266-200 = 1066 ms. A manual delay can only raise the result.
int TKA_200_Transceiver::getMeasurementResultDelayInMiliseconds() const
{
    float range = 0;
    float travelTime = 0;
    for (ES_transducerBase* transducer : m_transducers) {
        range = qMax(range, transducer->transducerParameters()->transducerMeasuringParameters()->range());
        travelTime = qMax(travelTime, transducer->getSoundTravelingTimeInMiliseconds());
    }
    float delay;
    if (range < 51)
        delay = 500;
    else if (range < 201)
        delay = 700;
    else if (range < 301)
        delay = 900;
    else if (range < 601)
        delay = 1000;
    else
        delay = qMax(travelTime + 200, 1000.0f);
    delay -= (m_channelOn[0] && m_channelOn[1]) ? 200 : 100;
    if (m_manualDelayOn)
        delay = qMax(delay, float(m_manualDelayMs));
    return int(delay);
}

// The delay applies to the whole board, hence channel -1.
void TKA_200_Transceiver::setManualDelay(bool manualDelay, int delay)
{
    ES_transceiverBase::setManualDelay(manualDelay, delay);
    Q_EMIT setMeasurementDelay(getMeasurementResultDelayInMiliseconds(), -1);
}

ES_transducerBase* TKA_200_Transceiver::transducerAtPosition(int transducer_id) const
{
    const int position = transducer_id - m_transducerBaseID;
    if (position < 0 || position >= m_transducers.size())
        return nullptr;
    return m_transducers.at(position);
}

// Parameters go out for any transducer with settings, whether or not it is measuring. The expected
// record length is 2*points+41 for its channel.
void TKA_200_Transceiver::changeTransducerMeasuringParameters(int transducer_id)
{
    ES_transducerBase* t = transducerAtPosition(transducer_id);
    if (!t || !t->transducerParameters())
        return;
    const ES_transducerMeasuringParameters* p = t->transducerParameters()->transducerMeasuringParameters();
    const int channel = t->hardwareAddress().channelNumber();
    Q_EMIT setMeasurementDelay(getMeasurementResultDelayInMiliseconds(), -1);
    Q_EMIT setMeasurementExpectedLength(2 * p->NumberOfSamplingPoints() + 41, channel);
    Q_EMIT channelSetParameters(channel, p->Frequency(), p->PulseWidth(), p->OutputPower(), p->Gain(),
                                p->StartingPositionOfSamples(), p->NumberOfSamplingPoints(), p->SamplingResolution(),
                                p->UltrasonicSpeed(), p->rangeIndex(), p->TKA200_OutputImpMatchCapacitor());
}

// Off Linux this does nothing. The channel flag is set before the delay is recomputed, because the
// flag decides whether 200 or 100 is subtracted.
void TKA_200_Transceiver::turnTransducerMeasurementOnOff(bool on_off_state, int transducer_id)
{
    if (!SystemInformation::instance().isLinux())
        return;
    ES_transducerBase* t = transducerAtPosition(transducer_id);
    if (!t)
        return;
    const int channel = t->hardwareAddress().channelNumber();
    m_channelOn[channelIndex(channel)] = on_off_state;
    Q_EMIT setMeasurementDelay(getMeasurementResultDelayInMiliseconds(), -1);
    if (EchosounderSPI_Controller* controller = m_controller)
        CrossThreadCall::post(
            controller,
            [controller, on_off_state, channel] { controller->setTransducerMeasurementOnOff(on_off_state, channel); },
            Qt::AutoConnection);
}

void TKA_200_Transceiver::getTransducerMeasuringParameters(int)
{
}

void TKA_200_Transceiver::singlePing(int channel_number)
{
    if (m_singlePingPending)
        return;
    m_singlePingPending = true;
    // Kept so a timeout reports the requested channel.
    m_singlePingChannel = channel_number;
    Q_EMIT singlePingStart(channel_number);
    startSinglePingTimer();
}

// Leaves m_singlePingChannel as the last singlePing set it, and that is the channel
// terminateSinglePing reports on timeout.
void TKA_200_Transceiver::sequencedSinglePing()
{
    if (m_singlePingPending)
        return;
    m_singlePingPending = true;
    Q_EMIT sequencedSinglePingStart();
    startSinglePingTimer();
}

void TKA_200_Transceiver::startSinglePingTimer()
{
    m_singlePingTimer->start(2 * getMeasurementResultDelayInMiliseconds());
}

void TKA_200_Transceiver::terminateSinglePing()
{
    Q_EMIT singlePingFinished(m_singlePingChannel);
    m_singlePingPending = false;
}

// Posted calls like this one do nothing while there is no controller.
void TKA_200_Transceiver::getTranscieverInfo()
{
    if (EchosounderSPI_Controller* controller = m_controller)
        CrossThreadCall::post(controller, [controller] { controller->readAdditionalData(); }, Qt::AutoConnection);
}

void TKA_200_Transceiver::resetTransceiver()
{
    if (EchosounderSPI_Controller* controller = m_controller)
        CrossThreadCall::post(controller, [controller] { controller->resetTransceiver(); }, Qt::AutoConnection);
}

void TKA_200_Transceiver::setPingingMultiplexed(bool is_muxed)
{
    if (EchosounderSPI_Controller* controller = m_controller)
        CrossThreadCall::post(controller, [controller, is_muxed] { controller->setPingingMultiplexed(is_muxed); },
                              Qt::AutoConnection);
}

void TKA_200_Transceiver::setUseWaitState(bool v)
{
    Q_EMIT useWaitState(v);
}

void TKA_200_Transceiver::receivedMessageFromSensor(QByteArray)
{
}

void TKA_200_Transceiver::sensorCommunicationProblem()
{
}

// Any upload ends a pending single ping, reported with the upload's own channel.
void TKA_200_Transceiver::receivedMeasurementData(QByteArray data, int channel)
{
    if (m_singlePingPending) {
        Q_EMIT singlePingFinished(channel);
        m_singlePingPending = false;
        m_singlePingTimer->stop();
    }
    const int index = channelIndex(channel);
    // The value before the decrement counts this upload plus later ones already announced. With
    // three uploads queued on a channel, the first sees 3 and the second sees 2, so both are
    // ignored; the third sees 1 and is delivered, leaving 0.
    const int queued = m_pendingUploads[index]--;
    // If the counter was 0 or less, the increment undoes the decrement, so an unannounced upload
    // does not push the counter lower.
    if (queued <= 0)
        ++m_pendingUploads[index]; // an upload that was never announced
    if (queued >= 2) {
        ++m_ignoredUploads[index];
        qDebug().noquote() << QStringLiteral("Measurement on ch %1 ignored: %2").arg(index + 1).arg(m_ignoredUploads[index]);
        return;
    }
    ES_transducerBase* t = getTransducerByChannelNumber(channel);
    if (data.size() < kHeaderLength || !t->transducerParameters()) {
        qDebug() << "Measurement record too short, dropped";
        return;
    }
    // With a total of 1000 points and a 1636-byte record, 800 samples are received. They start at
    // index 200, and indices 0–199 stay zero.
    const int received = (data.size() - kHeaderLength) / 2;
    const int count = t->transducerParameters()->transducerMeasuringParameters()->TKA200_TotalNumberOfSamplingPoints();
    const int start = count - received;
    if (start < 0) {
        qDebug() << "Measurement with more samples than the channel has, dropped";
        return;
    }
    // The starting index begins at 0, so a first record with a nonzero start is also held back.
    if (start != m_lastStartingIndex[index]) {
        // The first upload after the starting position changed is not delivered.
        m_lastStartingIndex[index] = start;
        return;
    }
    m_samples.assign(size_t(count), 0);
    for (int i = 0; i < received; ++i)
        m_samples[size_t(start + i)] = wordAt(data, kHeaderLength + 2 * i);
    if (m_simulationOn)
        return;
    Q_EMIT measurementArrived(m_samples, t->transducerID());
    // Rebuilds a full-length record: the header, then 2*start zero bytes, then the samples and
    // trailer. With a start of 200 and 800 samples received, that is 36+400+1600+5 = 2041 bytes.
    if (m_dataLoggingOn) {
        const QByteArray record = data.left(kHeaderLength) + QByteArray(2 * start, '\0')
                                  + data.mid(kHeaderLength, 2 * received) + QByteArray("*hh\r\n");
        Q_EMIT completeBinaryMeasurementArrived(record, t->transducerID());
    }
}

// A transducer matches on channel and on both AUX states. Both transducers are created with AUX
// off, matching the default wanted states.
ES_transducerBase* TKA_200_Transceiver::getTransducerByChannelNumber(int channel) const
{
    for (ES_transducerBase* t : m_transducers) {
        const ES_transducerHardwareAddress address = t->hardwareAddress();
        if (address.channelNumber() == channel && address.AUX1_state() == m_aux1Wanted
            && address.AUX2_state() == m_aux2Wanted)
            return t;
    }
    qDebug() << "Transducer channel not found, channel 0 returned instead!";
    return m_transducers.first();
}

// Words 0–2 are reported as status, and words 3 and 4 as serial-number groups 0 and 1, each as
// decimal text. The bytes 0x39 0x30 become "12345".
void TKA_200_Transceiver::transceiverInfoRecieved(QByteArray info)
{
    if (info.size() < 2 * kInfoWords) {
        qDebug() << "Transceiver information too short, dropped";
        return;
    }
    auto text = [&info](int word) { return QString::number(wordAt(info, 2 * word)); };
    Q_EMIT statusOfTransceiver(text(0), text(1), text(2));
    Q_EMIT transceiverSerialNumberReceived(0, text(3));
    Q_EMIT transceiverSerialNumberReceived(1, text(4));
}

// The header is 6 bytes of tag, 4 fixed bytes, nine words (18 bytes) and 8 zero bytes, totalling
// 36 = kHeaderLength. The TVG setting comes from setup 1 for channel 0 and from setup 2 for any
// other channel.
QByteArray TKA_200_Transceiver::getCompleteBinaryData(QByteArray samples, unsigned short channel) const
{
    ES_transducerBase* t = getTransducerByChannelNumber(channel);
    const ES_transducerMeasuringParameters* p = t->transducerParameters()->transducerMeasuringParameters();
    ESTransducerSelectSetup* select = ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
    EsTransducerSetup* setup = channel == 0 ? select->getTransducerSetup1() : select->getTransducerSetup2();
    QByteArray record("$NLRD,");
    record.append('\xFF').append('\xFF').append('\0').append('\0');
    for (int value : { p->Frequency() + (channel != 0 ? kChannel2FrequencyOffset : 0), p->PulseWidth(),
                       p->OutputPower(), p->Gain(), p->StartingPositionOfSamples(),
                       p->TKA200_TotalNumberOfSamplingPoints(), p->SamplingResolution(), p->UltrasonicSpeed(),
                       setup->getTvgPercentage() })
        appendWord(record, value);
    record.append(QByteArray(8, '\0'));
    return record + samples + QByteArray("*hh\r\n");
}
