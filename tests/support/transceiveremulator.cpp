/*
 * Plays the board over one descriptor: readCommands gathers newline-ended commands and emits each
 * before handle picks the fault for it, and answer replies and, for a ping, queues a record built
 * by measurementRecord and bent by faultyRecord. The depth is set through setDepth/setSpeed, and
 * depth() works out the current value from the elapsed clock. The parameters the records carry
 * come from the last NLSP sentence taken. Garbage, Mixed and every fault's random bytes draw from
 * the EmulatedEcho's generator, so one seed gives one sequence of answers and records.
 */
#include "transceiveremulator.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace {
// Samples start after "$NLRD," (6 bytes), two words (4), nine parameter words (18) and eight zero
// bytes: 6 + 4 + 18 + 8 = 36.
const int kRecordHeader = 36;
// The seventh parameter word, samplingResolution: 6 + 4 + 6 × 2 = 22.
const int kResolutionOffset = 22;
// The faults that Mixed draws from.
const TransceiverEmulator::Fault kMixable[] = {
    TransceiverEmulator::Fault::CorruptSamples, TransceiverEmulator::Fault::Garbage,
    TransceiverEmulator::Fault::Truncated,      TransceiverEmulator::Fault::WrongResolution,
    TransceiverEmulator::Fault::LongRecords,    TransceiverEmulator::Fault::Fail,
    TransceiverEmulator::Fault::Silence,
};

void putWord(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}
} // namespace

// Exact, case-sensitive match; on no match *fault is left as it was.
bool TransceiverEmulator::faultFromName(const QString& name, Fault* fault)
{
    static const QList<QPair<QString, Fault>> names{
        {QStringLiteral("none"), Fault::None},
        {QStringLiteral("corrupt"), Fault::CorruptSamples},
        {QStringLiteral("random"), Fault::RandomSamples},
        {QStringLiteral("garbage"), Fault::Garbage},
        {QStringLiteral("truncated"), Fault::Truncated},
        {QStringLiteral("resolution"), Fault::WrongResolution},
        {QStringLiteral("long"), Fault::LongRecords},
        {QStringLiteral("fail"), Fault::Fail},
        {QStringLiteral("silence"), Fault::Silence},
        {QStringLiteral("mixed"), Fault::Mixed},
    };
    for (const auto& entry : names) {
        if (entry.first == name) {
            *fault = entry.second;
            return true;
        }
    }
    return false;
}

TransceiverEmulator::TransceiverEmulator(int fd, quint32 seed, QObject* parent)
    : QObject(parent)
    , m_fd(fd)
    , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
    , m_echo(seed)
{
    // depth() measures the floor's movement from this clock.
    m_clock.start();
    connect(m_notifier, &QSocketNotifier::activated, this, &TransceiverEmulator::readCommands);
}

void TransceiverEmulator::setDepth(double metres, double metresPerPing)
{
    m_depth = metres;
    m_drift = metresPerPing;
    m_depthSetAt = m_clock.elapsed();
}

void TransceiverEmulator::setSpeed(double metresPerSecond)
{
    // Takes the depth reached so far as the new start, so a change of speed moves the floor on
    // from where it is rather than jumping.
    setDepth(depth(), m_drift);
    m_speed = metresPerSecond;
}

double TransceiverEmulator::depth() const
{
    // Linear from the last setDepth: 20 m at -0.5 m/s is 15 m ten seconds later; it never goes
    // above 0.5 m.
    return qMax(0.5, m_depth + m_speed * double(m_clock.elapsed() - m_depthSetAt) / 1000.0);
}

QByteArray TransceiverEmulator::sentence(const QByteArray& body)
{
    int sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    // The checksum is the XOR of the body's bytes as two upper-case hex digits: body "A" (0x41)
    // gives "$A*41\r\n".
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

void TransceiverEmulator::send(const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // Loops until everything is written: a full buffer, an interrupt or a zero-byte write
        // waits 1 ms and retries, and any other error drops the rest.
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        else
            ::usleep(1000);
    }
}

void TransceiverEmulator::readCommands()
{
    char buffer[4096];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n <= 0) {
        // The other side went away: stop listening rather than spin.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            m_notifier->setEnabled(false);
        return;
    }
    // Bytes may arrive split or several commands at once; each complete line is cut off and
    // handled in order.
    m_pending.append(buffer, int(n));
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray command = m_pending.left(end + 1);
        m_pending.remove(0, end + 1);
        // Emitted before the answer is sent, so listeners see the command even when the fault
        // stays silent.
        Q_EMIT commandReceived(command);
        handle(command);
    }
    // Never more than a command's worth held.
    if (m_pending.size() > 256)
        m_pending.clear();
}

void TransceiverEmulator::handle(const QByteArray& command)
{
    Fault fault = m_fault;
    // Mixed draws a fresh fault for each command, never RandomSamples.
    if (fault == Fault::Mixed)
        fault = kMixable[m_echo.random().bounded(int(std::size(kMixable)))];
    if (fault == Fault::Silence)
        return;
    if (fault == Fault::Fail) {
        send("$NLCC,FAIL*2C\r\n");
        return;
    }
    answer(command, fault);
}

void TransceiverEmulator::answer(const QByteArray& command, Fault fault)
{
    const bool garbled = fault == Fault::Garbage;
    const QByteArray before = garbled ? garbage() : QByteArray();
    const QByteArray after = garbled ? garbage() : QByteArray();
    // The body lies between '$' and '*', without the checksum.
    const QByteArray body = command.mid(1, command.indexOf('*') - 1);
    const QList<QByteArray> fields = body.split(',');
    const QByteArray tag = fields.value(0);
    // A parameter sentence needs at least eleven fields; a shorter one falls through to FAIL.
    if (tag == "NLSP" && fields.size() >= 11) {
        takeParameters(fields);
        send(before + "$NLCC,OK*2A\r\n" + after);
    } else if (tag == "NLTT" && fields.value(1) == "OFF") {
        // Pinging stops; the board does not answer.
    } else if (tag == "NLTT") {
        send(before + "$NLCC,OK*2A\r\n" + after);
        ping(fault);
    } else if (tag == "NLSR") {
        send(before + "$NLCC,OK*2A\r\n" + sentence("NLCS,00102,00203,00001") + after);
    } else if (tag == "NLAF") {
        // The reply echoes the asked field: "0" gets 12345, any other 00042.
        send(before + sentence("NLRF," + fields.value(1) + (fields.value(1) == "0" ? ",12345" : ",00042")) + after);
    } else if (tag == "NLRS") {
        send(before + "$NLCC,OK*2A\r\n" + after);
    } else {
        send(before + "$NLCC,FAIL*2C\r\n" + after);
    }
}

QByteArray TransceiverEmulator::garbage()
{
    QByteArray bytes;
    // One to forty random bytes.
    const int length = 1 + m_echo.random().bounded(40);
    for (int i = 0; i < length; ++i)
        bytes.append(char(m_echo.random().bounded(256)));
    return bytes;
}

void TransceiverEmulator::takeParameters(const QList<QByteArray>& fields)
{
    Parameters p;
    // Channel 1's frequency selection comes ten times over.
    const int frequency = fields.at(2).toInt();
    // A selection of 10 or more comes scaled by ten: 50 becomes 5, while 3 stays 3.
    p.frequency = frequency >= 10 ? frequency / 10 : frequency;
    p.pulseWidth = fields.at(3).toInt();
    p.outputPower = fields.at(4).toInt();
    p.gain = fields.at(5).toInt();
    // Kept between 1 and 30000 samples; resolution and speed are at least 1.
    p.numberOfSamplingPoints = qBound(1, fields.at(7).toInt(), 30000);
    p.samplingResolution = qMax(1, fields.at(8).toInt());
    p.ultrasonicSpeed = qMax(1, fields.at(9).toInt());
    m_parameters = p;
}

void TransceiverEmulator::ping(Fault fault)
{
    ++m_pings;
    // The record is built at the depth before this ping's drift, so the drift shows in the next
    // record.
    QByteArray data = faultyRecord(fault);
    if (fault == Fault::Garbage)
        data.prepend(garbage());
    if (m_drift != 0.0)
        setDepth(qMax(0.5, depth() + m_drift), m_drift);
    // The lambda holds its own copy of the record, sent after the delay on this object's event
    // loop.
    QTimer::singleShot(m_recordDelayMs, this, [this, data] { send(data); });
}

QByteArray TransceiverEmulator::faultyRecord(Fault fault)
{
    QByteArray data = measurementRecord();
    QRandomGenerator& random = m_echo.random();
    // Samples end before the five-byte trailer "\r\n*00".
    const int samplesEnd = data.size() - 5;
    switch (fault) {
    case Fault::CorruptSamples:
        for (int i = kRecordHeader; i + 1 < samplesEnd; i += 2)
            qToLittleEndian(quint16(random.bounded(65536)), data.data() + i);
        break;
    case Fault::RandomSamples:
        for (int i = kRecordHeader; i + 1 < samplesEnd; i += 2)
            qToLittleEndian(quint16(random.bounded(m_echo.fullScale() + 1)), data.data() + i);
        break;
    case Fault::Truncated:
        // Keeps at least "$NLRD," and drops at least one byte.
        data.truncate(6 + random.bounded(data.size() - 6));
        break;
    case Fault::WrongResolution:
        // One more than the resolution the board was sent, so the field never matches it.
        qToLittleEndian(quint16(m_parameters.samplingResolution + 1), data.data() + kResolutionOffset);
        break;
    case Fault::LongRecords: {
        QByteArray extra;
        for (int i = 1 + random.bounded(50); i > 0; --i)
            putWord(extra, quint16(random.bounded(4096)));
        // Inserted before the trailer, so the record still ends as a whole one does.
        data.insert(samplesEnd, extra);
        break;
    }
    default:
        break;
    }
    return data;
}

QByteArray TransceiverEmulator::measurementRecord()
{
    const Parameters& p = m_parameters;
    QByteArray data("$NLRD,");
    putWord(data, 0xFFFF);
    putWord(data, 0);
    for (const int value : {p.frequency, p.pulseWidth, p.outputPower, p.gain, 0, p.numberOfSamplingPoints,
                            p.samplingResolution, p.ultrasonicSpeed, 65})
        putWord(data, quint16(value));
    data.append(8, '\0');
    // The samples follow the parameters the board holds and the depth at this moment.
    data.append(m_echo.samples(p, depth(), m_echoLost));
    data.append("\r\n*00", 5);
    return data;
}
