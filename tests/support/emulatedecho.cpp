#include "emulatedecho.h"

#include "settings/estransducersetup.h"

#include <QtEndian>

#include <cmath>

namespace {
// How far behind the transmission the transducer's ringing has fallen by 1/e.
const double kRingingMetres = 0.15;
// How far the sea bed's weaker return reaches behind the echo (1/e).
const double kSeaBedMetres = 2.0;
// The transmission as the receiver hears it, at full power and gain 1.
const double kRingingAmplitude = 3000.0;
// The clean echo at full power and gain 1 at its reference depth, over
// noise of 20 to 50 counts.
const double kCleanEcho = 1000.0;
const double kCleanReferenceDepth = 35.0;
const double kCleanNoiseLow = 20.0;
const double kCleanNoiseSpread = 30.0;
// The sea's noise RMS at gain 1.
const double kSeaNoiseRms = 40.0;
// Absorption in dB per kilometre, as the junction box's TVG makes up for
// it: 200 kHz, 50 kHz.
const double kAbsorption[] = {60.0, 16.0};
} // namespace

EmulatedEcho::EmulatedEcho(quint32 seed)
    : m_random(seed)
{
}

void EmulatedEcho::putSample(QByteArray& data, double value) const
{
    char bytes[2];
    qToLittleEndian(quint16(qBound(0.0, value, double(m_fullScale))), bytes);
    data.append(bytes, 2);
}

double EmulatedEcho::gauss()
{
    // Box-Muller: two uniform draws give one normal one.
    const double u = 1.0 - m_random.generateDouble();
    const double v = m_random.generateDouble();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

double EmulatedEcho::gainFactor(const Parameters& p)
{
    // The gain index means what it means to the junction box: the board's
    // amplification factor, from 0.25 to 157.
    return double(EsTransducerSetup::getSensorGain_value_fromIndex(p.gain));
}

double EmulatedEcho::powerFactor(const Parameters& p)
{
    // The echo's amplitude goes with the square root of the power sent.
    return std::sqrt(qBound(0.0, double(p.outputPower) / kFullPowerWord, 1.0));
}

double EmulatedEcho::distanceFactor(const Parameters& p, double depth, double referenceDepth) const
{
    const double alpha = p.frequency >= 0 && p.frequency <= 1 ? kAbsorption[p.frequency] : 0.0;
    const double d = qMax(0.5, depth);
    // The sound goes down and up again: twice the absorption of the depth.
    return referenceDepth / d * std::pow(10.0, -2.0 * alpha * (d - referenceDepth) / 1000.0 / 20.0);
}

double EmulatedEcho::pulseSamples(const Parameters& p) const
{
    return p.pulseWidth * 1e-6 * p.ultrasonicSpeed / 2.0 * 100.0 / p.samplingResolution;
}

double EmulatedEcho::ringing(const Parameters& p, int i) const
{
    // The receiver hears the whole transmission, then the transducer rings
    // for a time, not for a number of samples.
    const double amplitude = kRingingAmplitude * gainFactor(p) * powerFactor(p);
    const double after = i - pulseSamples(p);
    if (after <= 0.0)
        return amplitude;
    return amplitude * std::exp(-after / (kRingingMetres * 100.0 / p.samplingResolution));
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
    const double gain = gainFactor(p);
    const double bottomSample = depth * 100.0 / p.samplingResolution;
    const double echoWidth = qMax(2.0, pulseSamples(p));
    const double bedSamples = kSeaBedMetres * 100.0 / p.samplingResolution;
    const double echo =
        echoLost ? 0.0 : kCleanEcho * distanceFactor(p, depth, kCleanReferenceDepth) * gain * powerFactor(p);
    for (int i = 0; i < p.numberOfSamplingPoints; ++i) {
        // The echo rises at the bottom and dies away over the pulse's length;
        // the weaker return of the sea bed follows it.
        const double behind = i - bottomSample;
        const double bottom =
            behind >= 0.0 ? echo * (0.85 * std::exp(-behind / echoWidth) + 0.15 * std::exp(-behind / bedSamples))
                          : 0.0;
        const double noise = (kCleanNoiseLow + m_random.bounded(int(kCleanNoiseSpread))) * gain;
        putSample(data, ringing(p, i) + bottom + noise);
    }
}

void EmulatedEcho::addSea(QByteArray& data, const Parameters& p, double depth, bool echoLost)
{
    // The receiver's noise follows the gain; the echoes follow gain and power.
    const double gain = gainFactor(p);
    const double noiseRms = kSeaNoiseRms * gain;
    const double fade = std::pow(10.0, m_sea.fadingDb * gauss() / 20.0);
    const double bottomSample = depth * 100.0 / p.samplingResolution;
    const double echoWidth = qMax(2.0, pulseSamples(p));
    const double bottomAmplitude = echoLost ? 0.0
                                            : kSeaNoiseRms * std::pow(10.0, m_sea.snrDb / 20.0)
                                                  * distanceFactor(p, depth, m_sea.snrDepth) * gain * powerFactor(p)
                                                  * fade;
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
    for (int i = 0; i < p.numberOfSamplingPoints; ++i) {
        double echo = ringing(p, i);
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
        putSample(data, std::sqrt(in * in + quadrature * quadrature));
    }
}
