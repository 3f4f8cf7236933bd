#include "transceiveremulator.h"

#include "settings/estransducersetup.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {
const quint16 kMaxSample = 4095;
// The sea's receiver uses the board's whole 16-bit word, as the automatic
// gain's limits (percentages of 65535) expect.
const quint16 kMaxSeaSample = 65535;
// How far behind the transmission the transducer's ringing has fallen by 1/e.
const double kRingingMetres = 0.15;
// How far the sea bed's weaker return reaches behind the echo (1/e).
const double kSeaBedMetres = 2.0;

void putWord(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}
} // namespace

TransceiverEmulator::TransceiverEmulator(int fd, quint32 seed, QObject* parent)
    : QObject(parent)
    , m_fd(fd)
    , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
    , m_random(seed)
{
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
    setDepth(depth(), m_drift);
    m_speed = metresPerSecond;
}

double TransceiverEmulator::depth() const
{
    return qMax(0.5, m_depth + m_speed * double(m_clock.elapsed() - m_depthSetAt) / 1000.0);
}

double TransceiverEmulator::gauss()
{
    // Box-Muller: two uniform draws give one normal one.
    const double u = 1.0 - m_random.generateDouble();
    const double v = m_random.generateDouble();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

QByteArray TransceiverEmulator::sentence(const QByteArray& body)
{
    int sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

void TransceiverEmulator::send(const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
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
    m_pending.append(buffer, int(n));
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray command = m_pending.left(end + 1);
        m_pending.remove(0, end + 1);
        Q_EMIT commandReceived(command);
        if (!m_silent)
            handle(command);
    }
    // Never more than a command's worth held.
    if (m_pending.size() > 256)
        m_pending.clear();
}

void TransceiverEmulator::handle(const QByteArray& command)
{
    const QByteArray body = command.mid(1, command.indexOf('*') - 1);
    const QList<QByteArray> fields = body.split(',');
    const QByteArray tag = fields.value(0);
    if (tag == "NLSP" && fields.size() >= 11) {
        takeParameters(fields);
        send("$NLCC,OK*2A\r\n");
    } else if (tag == "NLTT" && fields.value(1) == "OFF") {
        // Pinging stops; the board does not answer.
    } else if (tag == "NLTT") {
        send("$NLCC,OK*2A\r\n");
        ping();
    } else if (tag == "NLSR") {
        send("$NLCC,OK*2A\r\n");
        send(sentence("NLCS,00102,00203,00001"));
    } else if (tag == "NLAF") {
        send(sentence("NLRF," + fields.value(1) + (fields.value(1) == "0" ? ",12345" : ",00042")));
    } else if (tag == "NLRS") {
        send("$NLCC,OK*2A\r\n");
    } else {
        send("$NLCC,FAIL*2C\r\n");
    }
}

void TransceiverEmulator::takeParameters(const QList<QByteArray>& fields)
{
    Parameters p;
    // Channel 1's frequency selection comes ten times over.
    const int frequency = fields.at(2).toInt();
    p.frequency = frequency >= 10 ? frequency / 10 : frequency;
    p.pulseWidth = fields.at(3).toInt();
    p.outputPower = fields.at(4).toInt();
    p.gain = fields.at(5).toInt();
    p.numberOfSamplingPoints = qBound(1, fields.at(7).toInt(), 30000);
    p.samplingResolution = qMax(1, fields.at(8).toInt());
    p.ultrasonicSpeed = qMax(1, fields.at(9).toInt());
    m_parameters = p;
}

void TransceiverEmulator::ping()
{
    ++m_pings;
    const QByteArray data = measurementRecord();
    if (m_drift != 0.0)
        setDepth(qMax(0.5, depth() + m_drift), m_drift);
    QTimer::singleShot(m_recordDelayMs, this, [this, data] { send(data); });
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

    // Gain steps of about 2 dB, power relative to full power (1000).
    const double scale = std::pow(10.0, p.gain * 0.1) * qBound(0.05, p.outputPower / 1000.0, 2.0);
    const double bottomSample = depth() * 100.0 / p.samplingResolution;
    const double echoWidth = qMax(2.0, p.pulseWidth * 1e-6 * p.ultrasonicSpeed * 100.0 / p.samplingResolution / 2.0);
    if (m_sea.realistic) {
        addSeaSamples(data, bottomSample, echoWidth);
        data.append("\r\n*00", 5);
        return data;
    }
    for (int i = 0; i < p.numberOfSamplingPoints; ++i) {
        const double ringing = 3000.0 * std::exp(-i / 15.0);
        // The echo rises at the bottom and dies away over the pulse's length;
        // the weaker return of the sea bed follows it.
        const double behind = i - bottomSample;
        const double tail = behind > 0.0 ? 200.0 * std::exp(-behind / 200.0) : 0.0;
        const double bottom = m_echoLost ? 0.0 : (behind >= 0.0 ? 1500.0 * std::exp(-behind / echoWidth) : 0.0) + tail;
        const double noise = 20.0 + m_random.bounded(30);
        putWord(data, quint16(qBound(0.0, (ringing + bottom) * scale + noise, double(kMaxSample))));
    }
    data.append("\r\n*00", 5);
    return data;
}

void TransceiverEmulator::addSeaSamples(QByteArray& data, double bottomSample, double echoWidth)
{
    const Parameters& p = m_parameters;
    // The receiver's noise follows the gain; the echoes follow gain and power.
    // The gain index means what it means to the junction box: the board's
    // amplification factor, from 1 to 157.
    const double gainScale = EsTransducerSetup::getSensorGain_value_fromIndex(p.gain);
    const double powerScale = qBound(0.05, p.outputPower / 1000.0, 2.0);
    const double noiseRms = 40.0 * gainScale;
    const double fade = std::pow(10.0, m_sea.fadingDb * gauss() / 20.0);
    const double spreading = m_sea.snrDepth / qMax(0.5, depth());
    const double bottomAmplitude =
        m_echoLost ? 0.0 : 40.0 * std::pow(10.0, m_sea.snrDb / 20.0) * spreading * gainScale * powerScale * fade;
    const double layerTop = m_sea.layerDepth * 100.0 / p.samplingResolution;
    const double layerEnd = (m_sea.layerDepth + m_sea.layerThickness) * 100.0 / p.samplingResolution;
    const double layerAmplitude = m_sea.layerDepth > 0.0 ? bottomAmplitude * std::pow(10.0, -m_sea.layerDb / 20.0) : 0.0;
    const double rise = 4.0;
    const double bedSamples = kSeaBedMetres * 100.0 / p.samplingResolution;
    // A reflection rises over a few samples and dies away over the pulse's
    // length and the sea bed's weaker return behind it.
    const auto reflection = [&](double behind) {
        if (behind < 0.0)
            return 0.0;
        if (behind < rise)
            return (behind + 1.0) / (rise + 1.0);
        return std::exp(-(behind - rise) / echoWidth) * 0.8 + 0.2 * std::exp(-(behind - rise) / bedSamples);
    };
    const double multiple = m_sea.multipleDb > 0.0 ? std::pow(10.0, -m_sea.multipleDb / 20.0) : 0.0;
    // The transducer rings for a time, not for a number of samples.
    const double ringingSamples = kRingingMetres * 100.0 / p.samplingResolution;
    for (int i = 0; i < p.numberOfSamplingPoints; ++i) {
        double echo = 3000.0 * std::exp(-i / ringingSamples) * gainScale * powerScale;
        echo += bottomAmplitude * reflection(i - bottomSample);
        if (multiple > 0.0) {
            echo += bottomAmplitude * multiple * reflection(i - 2.0 * bottomSample);
            echo += bottomAmplitude * multiple * multiple * reflection(i - 3.0 * bottomSample);
        }
        if (i >= layerTop && i < layerEnd && i < bottomSample)
            echo += layerAmplitude * std::abs(gauss());
        // The echo and the noise add as phasors: the amplitude is Rician,
        // Rayleigh where there is no echo.
        const double in = echo + gauss() * noiseRms / std::sqrt(2.0);
        const double quadrature = gauss() * noiseRms / std::sqrt(2.0);
        putWord(data, quint16(qBound(0.0, std::sqrt(in * in + quadrature * quadrature), double(kMaxSeaSample))));
    }
}
