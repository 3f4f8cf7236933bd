#include "emulatedecho.h"

#include "settings/estransducersetup.h"

#include <QtEndian>

#include <cmath>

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

EmulatedEcho::EmulatedEcho(quint32 seed)
    : m_random(seed)
{
}

double EmulatedEcho::gauss()
{
    // Box-Muller: two uniform draws give one normal one.
    const double u = 1.0 - m_random.generateDouble();
    const double v = m_random.generateDouble();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

QByteArray EmulatedEcho::samples(const Parameters& p, double depth, bool echoLost)
{
    QByteArray data;
    data.reserve(2 * p.numberOfSamplingPoints);
    if (m_sea.realistic)
        addSea(data, p, depth, echoLost);
    else
        addClean(data, p, depth, echoLost);
    return data;
}

void EmulatedEcho::addClean(QByteArray& data, const Parameters& p, double depth, bool echoLost)
{
    // Gain steps of about 2 dB, power relative to full power (1000).
    const double scale = std::pow(10.0, p.gain * 0.1) * qBound(0.05, p.outputPower / 1000.0, 2.0);
    const double bottomSample = depth * 100.0 / p.samplingResolution;
    const double echoWidth = qMax(2.0, p.pulseWidth * 1e-6 * p.ultrasonicSpeed * 100.0 / p.samplingResolution / 2.0);
    for (int i = 0; i < p.numberOfSamplingPoints; ++i) {
        const double ringing = 3000.0 * std::exp(-i / 15.0);
        // The echo rises at the bottom and dies away over the pulse's length;
        // the weaker return of the sea bed follows it.
        const double behind = i - bottomSample;
        const double tail = behind > 0.0 ? 200.0 * std::exp(-behind / 200.0) : 0.0;
        const double bottom = echoLost ? 0.0 : (behind >= 0.0 ? 1500.0 * std::exp(-behind / echoWidth) : 0.0) + tail;
        const double noise = 20.0 + m_random.bounded(30);
        putWord(data, quint16(qBound(0.0, (ringing + bottom) * scale + noise, double(kMaxSample))));
    }
}

void EmulatedEcho::addSea(QByteArray& data, const Parameters& p, double depth, bool echoLost)
{
    // The receiver's noise follows the gain; the echoes follow gain and power.
    // The gain index means what it means to the junction box: the board's
    // amplification factor, from 1 to 157.
    const double gainScale = EsTransducerSetup::getSensorGain_value_fromIndex(p.gain);
    const double powerScale = qBound(0.05, p.outputPower / 1000.0, 2.0);
    const double noiseRms = 40.0 * gainScale;
    const double fade = std::pow(10.0, m_sea.fadingDb * gauss() / 20.0);
    const double bottomSample = depth * 100.0 / p.samplingResolution;
    const double echoWidth = qMax(2.0, p.pulseWidth * 1e-6 * p.ultrasonicSpeed * 100.0 / p.samplingResolution / 2.0);
    const double spreading = m_sea.snrDepth / qMax(0.5, depth);
    const double bottomAmplitude =
        echoLost ? 0.0 : 40.0 * std::pow(10.0, m_sea.snrDb / 20.0) * spreading * gainScale * powerScale * fade;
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
