/*
 * Drives a two-channel board over a serial link, measuring on one channel at a time.
 * setSensorSerial connects the link's incoming signals to this object and this object's outgoing
 * signals to the link. Every command becomes a text sentence sent through sendMessageOverSerial.
 * Before a channel measures, changeTransducerMeasuringParameters tells the link what delay and
 * record length to expect, then sends the current transducer's parameter sentence. Binary records
 * are checked against those parameters and unpacked into m_samples, and text replies become status
 * and serial-number signals. m_currentTransducer and m_currentChannel are the shared state that
 * both the send and receive paths read, so callers set them before any parameters go out.
 */
#include "tka_100_transceiver.h"

#include "es_transducerbase.h"
#include "es_transducermeasuringparameters.h"
#include "es_transducerparameters.h"
#include "hardware/echosounderserialreader.h"
#include "nmea/crc8.h"

#include <QDebug>
#include <QTimer>
#include <QtEndian>

namespace {
// Bytes in a record besides the samples. With 500 sampling points, recordLength gives 2*500+41 =
// 1041 bytes; the link is told to expect that length, and receivedMeasurementData requires at
// least that many.
const int kRecordOverhead = 41;
// Sample i is the little-endian 16-bit word at byte 36+2*i. With 500 points, the last sample is at
// bytes 1034–1035, inside the 1041-byte minimum.
const int kSamplesOffset = 36;
// A record is accepted only if the little-endian 16-bit word at bytes 22–23 equals the current
// transducer's SamplingResolution.
const int kResolutionOffset = 22;
// Added after the travel time and m_extraDelayMs when the delay is computed automatically.
const int kFixedDelayMs = 270;

// Zero-pads a value to five characters, so 42 becomes "00042". Longer numbers are not cut, because
// rightJustified does not truncate by default.
QString field(int value)
{
    return QString::number(value).rightJustified(5, QLatin1Char('0'));
}

int recordLength(const ES_transducerMeasuringParameters* p)
{
    return 2 * p->NumberOfSamplingPoints() + kRecordOverhead;
}
} // namespace

// The missing-measurement timer starts here, before any link is set. Its timeouts do nothing while
// m_communicationOk is false.
TKA_100_Transceiver::TKA_100_Transceiver(int transceiverID, int transducerBaseID,
                                         QList<ES_transducerParameters*> settings, QObject* parent)
    : ES_transceiverBase(transceiverID, transducerBaseID, parent)
    , m_singlePingTimer(new QTimer(this))
    , m_missingMeasurementTimer(new QTimer(this))
{
    m_singleChannel = true;
    initializeAvailableTransducers();
    setTransducersSettings(settings);
    m_singlePingTimer->setSingleShot(true);
    connect(m_singlePingTimer, &QTimer::timeout, this, &TKA_100_Transceiver::terminateSinglePing);
    // This timer repeats rather than firing once. It fires every 5000 ms unless
    // receivedMeasurementData restarts it first.
    m_missingMeasurementTimer->setInterval(SetParametersAgainMs);
    connect(m_missingMeasurementTimer, &QTimer::timeout, this, &TKA_100_Transceiver::missingMeasurementTimeout);
    m_missingMeasurementTimer->start();
    m_singlePingPending = false;
}

void TKA_100_Transceiver::initializeAvailableTransducers()
{
    // Both transducers sit at the same address except for the channel (0 and 1). Their IDs are
    // m_transducerBaseID and m_transducerBaseID+1, which is the order transducerById relies on.
    m_transducers << new ES_transducerBase(ES_transducerHardwareAddress(0, 0, false, false), m_transducerBaseID, this)
                  << new ES_transducerBase(ES_transducerHardwareAddress(0, 1, false, false), m_transducerBaseID + 1,
                                           this);
    // Channel 0's transducer is current from construction on. This gives the timers and the
    // receive path a transducer to dereference before any measurement is switched on.
    m_currentTransducer = m_transducers.first();
}

// Incoming link signals feed this object's slots. The base class's delay, record-length, logging
// and single-ping signals reach the link with their arguments unchanged.
void TKA_100_Transceiver::setSensorSerial(EchosounderSerialReader* link)
{
    m_sensorSerial = link;
    connect(link, &EchosounderSerialReader::receivedMessage, this, &TKA_100_Transceiver::receivedMessageFromSensor);
    connect(link, &EchosounderSerialReader::completeBinaryData, this, &TKA_100_Transceiver::receivedMeasurementData);
    connect(link, &EchosounderSerialReader::sensorCommunicationProblem, this,
            &TKA_100_Transceiver::sensorCommunicationProblem);
    connect(link, &EchosounderSerialReader::sensorCommunicationFixed, this,
            &TKA_100_Transceiver::sensorCommunicationFixed);
    connect(this, &TKA_100_Transceiver::sendMessageOverSerial, link, &EchosounderSerialReader::sendCommand);
    connect(this, &ES_transceiverBase::setMeasurementDelay, link, &EchosounderSerialReader::setDelayTime);
    connect(this, &ES_transceiverBase::setMeasurementExpectedLength, link,
            &EchosounderSerialReader::setMeasurementExpectedLength);
    connect(this, &ES_transceiverBase::setDataLogging, link, &EchosounderSerialReader::setDataLoggingOn);
    connect(this, &ES_transceiverBase::singlePingStart, link, &EchosounderSerialReader::startSinglePing);
}

// Maps an ID to a list position. With base ID 10, ID 11 gives channel 1's transducer, and ID 9 or
// 12 gives null.
ES_transducerBase* TKA_100_Transceiver::transducerById(int transducer_id) const
{
    const int position = transducer_id - m_transducerBaseID;
    if (position < 0 || position >= m_transducers.size())
        return nullptr;
    return m_transducers.at(position);
}

// Fields go out in a fixed order with three constant zero fields. For example, Frequency 20 on
// channel 1 is sent as "00200". The checksum helper sees only the body, because '$' is prepended
// afterwards.
QString TKA_100_Transceiver::createParameterSentence(ES_transducerBase* transducer) const
{
    const ES_transducerMeasuringParameters* p = transducer->transducerParameters()->transducerMeasuringParameters();
    // Channel 1 takes its frequency selection ten times over.
    const int frequency = transducer->hardwareAddress().channelNumber() == 1 ? p->Frequency() * 10 : p->Frequency();
    const QString body = QStringLiteral("NLSP,00000,") + field(frequency) + ',' + field(p->PulseWidth()) + ','
        + field(p->OutputPower()) + ',' + field(p->Gain()) + ',' + QStringLiteral("00000,")
        + field(p->NumberOfSamplingPoints()) + ',' + field(p->SamplingResolution()) + ','
        + field(p->UltrasonicSpeed()) + QStringLiteral(",00000");
    return '$' + CRC8::addChecksumAndEndCharacters(body);
}

// A manual delay replaces the computed one entirely. Automatically, a travel time of 13.3 ms gives
// 13.3+400+270 = 683.3, which is truncated to 683 ms.
int TKA_100_Transceiver::getMeasurementResultDelayInMiliseconds() const
{
    if (m_manualDelayOn)
        return m_manualDelayMs;
    return int(m_currentTransducer->getSoundTravelingTimeInMiliseconds() + m_extraDelayMs + float(kFixedDelayMs));
}

// Only channels 0 and 1 have start sentences. Any other value, such as the -1 used to switch off,
// yields the stop sentence.
QString TKA_100_Transceiver::getMeasureCommandForChannel(int channel)
{
    switch (channel) {
    case 0:
        return QStringLiteral("$NLTT,0,00000*02\r\n");
    case 1:
        return QStringLiteral("$NLTT,0,00001*03\r\n");
    default:
        return QStringLiteral("$NLTT,OFF\r\n");
    }
}

QString TKA_100_Transceiver::createUploadStatusCommand()
{
    return QStringLiteral("$NLSR,0,00000*03\r\n");
}

QString TKA_100_Transceiver::createResetCommand()
{
    return QStringLiteral("$NLRS,0,00000*03\r\n");
}

QString TKA_100_Transceiver::createUploadSerialNumberCommand_part1()
{
    return QStringLiteral("$NLAF,0,00000*05\r\n");
}

QString TKA_100_Transceiver::createUploadSerialNumberCommand_part2()
{
    return QStringLiteral("$NLAF,1,00000*04\r\n");
}

void TKA_100_Transceiver::changeTransducerMeasuringParameters(int transducer_id)
{
    ES_transducerBase* transducer = transducerById(transducer_id);
    // Parameters of the transducer not in use go out when it becomes current.
    if (!transducer || transducer != m_currentTransducer)
        return;
    // The link receives the delay and expected length for m_currentChannel before the parameter
    // sentence is emitted. Callers therefore update m_currentChannel first.
    const ES_transducerMeasuringParameters* p = transducer->transducerParameters()->transducerMeasuringParameters();
    Q_EMIT setMeasurementDelay(getMeasurementResultDelayInMiliseconds(), m_currentChannel);
    Q_EMIT setMeasurementExpectedLength(recordLength(p), m_currentChannel);
    Q_EMIT sendMessageOverSerial(createParameterSentence(transducer));
}

// Switching off ignores transducer_id and stops whichever channel is running. Switching on makes
// the transducer current first, so it passes the current-transducer check in
// changeTransducerMeasuringParameters; then its parameters go out, followed by its channel's start
// sentence.
void TKA_100_Transceiver::turnTransducerMeasurementOnOff(bool on_off_state, int transducer_id)
{
    if (!on_off_state) {
        Q_EMIT sendMessageOverSerial(getMeasureCommandForChannel(-1));
        return;
    }
    ES_transducerBase* transducer = transducerById(transducer_id);
    if (!transducer) {
        qDebug() << "No transducer with id" << transducer_id;
        return;
    }
    m_currentTransducer = transducer;
    m_currentChannel = transducer->hardwareAddress().channelNumber();
    changeTransducerMeasuringParameters(transducer_id);
    Q_EMIT sendMessageOverSerial(getMeasureCommandForChannel(m_currentChannel));
}

// A ping asked for while another is pending is dropped. Parameters are resent only when the
// channel changes. A channel with no transducer, such as 2, leaves channel 0's transducer current
// but m_currentChannel at 2. The fallback timer runs twice the delay: 683 ms gives 1366 ms.
void TKA_100_Transceiver::singlePing(int channelNumber)
{
    if (m_singlePingPending)
        return;
    m_singlePingPending = true;
    if (channelNumber != m_currentChannel) {
        m_currentChannel = channelNumber;
        m_currentTransducer = m_transducers.first();
        // The loop keeps the last transducer whose channel matches.
        for (ES_transducerBase* transducer : qAsConst(m_transducers)) {
            if (transducer->hardwareAddress().channelNumber() == channelNumber)
                m_currentTransducer = transducer;
        }
        // The ping must be measured with this channel's parameters, not the last channel's.
        changeTransducerMeasuringParameters(m_currentTransducer->transducerID());
    }
    Q_EMIT singlePingStart(channelNumber);
    m_singlePingTimer->start(2 * getMeasurementResultDelayInMiliseconds());
}

// Runs only if no record ended the ping first. It reports the current transducer's channel and
// allows the next singlePing.
void TKA_100_Transceiver::terminateSinglePing()
{
    Q_EMIT singlePingFinished(m_currentTransducer->hardwareAddress().channelNumber());
    m_singlePingPending = false;
}

// The resolution check comes before the timer restart, so records made with other parameters do
// not count as arrivals, and the timer will resend parameters. Samples before
// StartingPositionOfSamples stay zero: with 500 points and a start of 100, indices 0–99 are zero
// and 100–499 come from byte 236 on.
void TKA_100_Transceiver::receivedMeasurementData(QByteArray complete_data)
{
    const ES_transducerMeasuringParameters* p =
        m_currentTransducer->transducerParameters()->transducerMeasuringParameters();
    // The length is checked first so that the read at bytes 22–23 stays inside the array.
    if (complete_data.size() < kResolutionOffset + 2
        || qFromLittleEndian<quint16>(complete_data.constData() + kResolutionOffset) != p->SamplingResolution()) {
        qDebug() << "Sensor parameters don't match!";
        return;
    }
    m_missingMeasurementTimer->start();
    const int points = p->NumberOfSamplingPoints();
    // A negative count is rejected before it is converted to size_t for assign.
    if (points < 0 || complete_data.size() < recordLength(p)) {
        qDebug() << "Wrong binary measurement data size!";
        return;
    }
    m_samples.assign(size_t(points), 0);
    for (int i = qMax(0, p->StartingPositionOfSamples()); i < points; ++i)
        m_samples[size_t(i)] = qFromLittleEndian<quint16>(complete_data.constData() + kSamplesOffset + 2 * i);
    // A record ends a pending single ping at once, even in simulation, and stops its timer so
    // terminateSinglePing does not report the same ping again.
    if (m_singlePingPending) {
        Q_EMIT singlePingFinished(m_currentTransducer->hardwareAddress().channelNumber());
        m_singlePingPending = false;
        m_singlePingTimer->stop();
    }
    // In simulation the samples are unpacked but neither signal is emitted.
    if (m_simulationOn)
        return;
    // The whole record first: the ping's processing reads its voltage block.
    Q_EMIT completeBinaryMeasurementArrived(complete_data, m_currentTransducer->transducerID());
    Q_EMIT measurementArrived(m_samples, m_currentTransducer->transducerID());
}

// Tags a logged record with the current transducer's ID, the same ID that receivedMeasurementData
// uses.
void TKA_100_Transceiver::receivedCompleteBinaryData(QByteArray logging_data)
{
    Q_EMIT completeBinaryMeasurementArrived(logging_data, m_currentTransducer->transducerID());
}

// Resending the current transducer's parameters also re-emits the delay and expected length. The
// current transducer always passes the guard in changeTransducerMeasuringParameters.
void TKA_100_Transceiver::missingMeasurementTimeout()
{
    if (!m_communicationOk)
        return;
    qDebug() << "SETTING PARAMETERS AGAIN!";
    changeTransducerMeasuringParameters(m_currentTransducer->transducerID());
}

// The tags are searched for anywhere in the text, and "$NLCS" is checked before "$NLRF". Any other
// message is ignored.
void TKA_100_Transceiver::receivedMessageFromSensor(QByteArray message)
{
    const QString text = QString::fromLatin1(message);
    if (text.contains(QLatin1String("$NLCS")))
        reportStatus(text.split(QLatin1Char(',')));
    else if (text.contains(QLatin1String("$NLRF")))
        reportSerialNumber(text.split(QLatin1Char(',')));
}

// Field 0 is the tag. Fields 1–3 are reported, with everything from '*' on removed from field 3,
// so "7*4A" becomes "7".
void TKA_100_Transceiver::reportStatus(const QStringList& fields)
{
    if (fields.size() < 4) {
        qDebug() << "Incorrect parameter received from sensor!";
        return;
    }
    Q_EMIT statusOfTransceiver(fields.at(1), fields.at(2), fields.at(3).section(QLatin1Char('*'), 0, 0));
}

// The group must parse as an integer, and there must be at least three fields; otherwise isNumber
// stays false. Only groups 0 and 1 are passed on. "00000" and "65535" are logged as uninitialised
// and dropped.
void TKA_100_Transceiver::reportSerialNumber(const QStringList& fields)
{
    bool isNumber = false;
    const int group = fields.size() >= 3 ? fields.at(1).toInt(&isNumber) : 0;
    if (!isNumber) {
        qDebug() << "Incorrect parameter received from sensor!";
        return;
    }
    const QString value = fields.at(2).section(QLatin1Char('*'), 0, 0);
    if (group != 0 && group != 1) {
        qDebug() << "NLRF message from sensor received. Handling feature data is not implemented yet.";
        return;
    }
    if (value == QLatin1String("00000") || value == QLatin1String("65535")) {
        qDebug() << "Transceiver serial number has not been initialized!";
        return;
    }
    qDebug().noquote() << "Received serial number (" + QString::number(group) + "): " + value;
    Q_EMIT transceiverSerialNumberReceived(group, value);
}

// The three requests are emitted back to back. Any answers are handled by
// receivedMessageFromSensor.
void TKA_100_Transceiver::getTranscieverInfo()
{
    Q_EMIT sendMessageOverSerial(createUploadStatusCommand());
    Q_EMIT sendMessageOverSerial(createUploadSerialNumberCommand_part1());
    Q_EMIT sendMessageOverSerial(createUploadSerialNumberCommand_part2());
}

void TKA_100_Transceiver::resetTransceiver()
{
    Q_EMIT sendMessageOverSerial(createResetCommand());
}

void TKA_100_Transceiver::getTransducerMeasuringParameters(int)
{
}

// After the base call, the recomputed delay is pushed to the link for the current transducer's
// channel. The parameter sentence is not resent.
void TKA_100_Transceiver::setManualDelay(bool manualDelay, int delay)
{
    ES_transceiverBase::setManualDelay(manualDelay, delay);
    Q_EMIT setMeasurementDelay(getMeasurementResultDelayInMiliseconds(),
                               m_currentTransducer->hardwareAddress().channelNumber());
}

// Clearing this flag pauses the parameter resends in missingMeasurementTimeout until
// sensorCommunicationFixed sets it again.
void TKA_100_Transceiver::sensorCommunicationProblem()
{
    m_communicationOk = false;
    Q_EMIT sensorCommunicationProblemSignal();
}

void TKA_100_Transceiver::sensorCommunicationFixed()
{
    qDebug() << "Sensor communication fixed!";
    m_communicationOk = true;
    Q_EMIT sensorCommunicationFixedSignal();
}
