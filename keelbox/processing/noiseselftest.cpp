/*
 * Runs the three-phase noise self-test as a state machine driven by one addValues call per ping.
 * startTests records the frequency and a test timestamp, then starts the external phase; each
 * startPhase clears the collectors and pushes that phase's gain, power, range and auto-functions
 * settings to the setups, serialising each property. After the settling pings each phase collects
 * a fixed number of pings, summarises them and moves on. After the gain-1 phase the results are
 * stored and testFinished(false) is emitted, while cancelTests emits testFinished(true) without
 * storing anything.
 */
#include "processing/noiseselftest.h"

#include "processing/listcalculations.h"
#include "settings/applicationdatetime.h"
#include "settings/esoptionssetup.h"
#include "settings/estransducersetup.h"
#include "settings/noiseselftestresults.h"

#include <QDebug>
#include <QLocale>

#include <algorithm>

namespace {
const int kHighestGainIndex = 11;
const int kLowestGainIndex = 0;
const int kTestRangeIndex = 12; // 500 m
const int kAutoFunctionsOff = 1;

QString twoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

// The smallest mean of two consecutive peaks: the quietest pair of pings.
int quietestPair(const QList<int>& peaks)
{
    if (peaks.isEmpty())
        return 0;
    if (peaks.size() == 1)
        return peaks.first();
    float smallest = 0.0f;
    for (int i = 0; i + 1 < peaks.size(); ++i) {
        const float mean = (float(peaks[i]) + float(peaks[i + 1])) / 2.0f;
        // The first mean seeds the minimum; the result is truncated to int.
        smallest = i == 0 ? mean : std::min(smallest, mean);
    }
    return int(smallest);
}
}

NoiseSelfTest::NoiseSelfTest(int channel, EsTransducerSetup* transducer, ESOptionsSetup* options,
                             NoiseSelfTestResults* results, QObject* parent)
    : QObject(parent)
    , m_channel(channel)
    , m_transducer(transducer)
    , m_options(options)
    , m_results(results)
{
}

void NoiseSelfTest::startTests()
{
    m_frequencyKHz = m_transducer->getFrequency_in_kHz();
    m_frequencyIndex = m_transducer->getSensorFrequency();
    // The English locale keeps month names independent of the system locale, and the suffix is "
    // (UTC)" when ApplicationDateTime::isUtcJbTimeValid() holds, else " (SYS)".
    m_testDate = QLocale(QLocale::English)
                     .toString(ApplicationDateTime::currentDateTimeUtc(), QStringLiteral("dd-MMM-yyyy_hh:mm:ss"))
        + (ApplicationDateTime::isUtcJbTimeValid() ? QStringLiteral(" (UTC)") : QStringLiteral(" (SYS)"));
    startPhase(Phase::External);
}

void NoiseSelfTest::startPhase(Phase phase)
{
    // Exactly one running flag is set, and isTestRunning depends on them.
    m_externalRunning = phase == Phase::External;
    m_internalGain12Running = phase == Phase::InternalGain12;
    m_internalGain1Running = phase == Phase::InternalGain1;
    m_skipCount = 0;
    m_noiseCalculator.clear();
    m_peakCalculator.clear();
    m_filteredPeaks.clear();
    m_rawPeaks.clear();
    // Only the medians of the phase being started are reset; the external phase has none.
    if (phase == Phase::InternalGain12) {
        m_filteredMedianGain12 = 0;
        m_rawMedianGain12 = 0;
    } else if (phase == Phase::InternalGain1) {
        m_filteredMedianGain1 = 0;
        m_rawMedianGain1 = 0;
    }
    applyPhaseSettings(phase);
}

void NoiseSelfTest::applyPhaseSettings(Phase phase)
{
    const bool external = phase == Phase::External;
    // The external phase turns auto-functions off before gain, power and range are set, the
    // internal phases only after them. The external phase transmits at 0 % power, the internal
    // ones at 100 %.
    if (external)
        m_options->setAutoFunctions(kAutoFunctionsOff);
    m_transducer->setCombinedGain(phase == Phase::InternalGain1 ? kLowestGainIndex : kHighestGainIndex);
    m_transducer->setPowerPercentage(external ? 0 : 100);
    m_transducer->setRange(kTestRangeIndex);
    if (!external)
        m_options->setAutoFunctions(kAutoFunctionsOff);
    m_transducer->serializeSingleProperty(QStringLiteral("CombinedGain"));
    m_transducer->serializeSingleProperty(QStringLiteral("PowerPercentage"));
    m_transducer->serializeSingleProperty(QStringLiteral("Range"));
    m_options->serializeSingleProperty(QStringLiteral("AutoFunctions"));
}

void NoiseSelfTest::addValues(float noise, float peak, int filteredPeak, int rawPeak)
{
    if (!isTestRunning())
        return;
    // The first m_pingsSkipped pings of every phase are dropped; startPhase resets the counter.
    if (m_skipCount < m_pingsSkipped) {
        ++m_skipCount;
        return;
    }
    // Only the noise series of each calculator is fed; its signal and SNR series get zeros.
    m_noiseCalculator.addValues(0.0f, noise, 0.0f);
    m_peakCalculator.addValues(0.0f, peak, 0.0f);
    m_filteredPeaks.append(filteredPeak);
    m_rawPeaks.append(rawPeak);
    // A phase ends once m_pingsPerPhase pings are kept, so with the defaults each phase takes 13
    // pings.
    if (m_noiseCalculator.size() < m_pingsPerPhase)
        return;
    if (m_externalRunning) {
        // endExternalPhase must run before startPhase, which clears the calculators it summarises.
        endExternalPhase();
        startPhase(Phase::InternalGain12);
    } else if (m_internalGain12Running) {
        // The internal noise and peak summaries come only from the highest-gain phase; the gain-1
        // phase gives only its medians and pass flag.
        m_internalNoise = m_noiseCalculator.calculateResults(m_averaging);
        m_internalPeaks = m_peakCalculator.calculateResults(m_averaging);
        endInternalPhase(m_filteredMedianGain12, m_rawMedianGain12, m_passGain12);
        startPhase(Phase::InternalGain1);
    } else {
        // The only phase left here is gain 1.
        endInternalPhase(m_filteredMedianGain1, m_rawMedianGain1, m_passGain1);
        endTests();
    }
}

void NoiseSelfTest::endExternalPhase()
{
    m_externalRunning = false;
    m_externalNoise = m_noiseCalculator.calculateResults(m_averaging);
    m_externalPeaks = m_peakCalculator.calculateResults(m_averaging);
}

void NoiseSelfTest::endInternalPhase(int& filteredMedian, int& rawMedian, bool& pass)
{
    m_internalGain12Running = false;
    m_internalGain1Running = false;
    filteredMedian = int(ListCalculations::calculateMedian(m_filteredPeaks));
    rawMedian = int(ListCalculations::calculateMedian(m_rawPeaks));
    // Passes when the filtered median is under five times the quietest pair: median 30 with a
    // quietest pair of 7 passes, since 30 < 35.
    pass = isTestResultOk(filteredMedian, quietestPair(m_filteredPeaks));
}

void NoiseSelfTest::endTests()
{
    storeResults();
    emit testFinished(false);
}

void NoiseSelfTest::storeResults()
{
    NoiseSelfTestResults* r = m_results;
    // Status 0 needs both internal phases to pass; the external phase is not graded.
    const int status = m_passGain1 && m_passGain12 ? 0 : 1;
    r->setTestDateTime(QLocale(QLocale::English)
                           .toString(ApplicationDateTime::currentDateTimeUtc(), QStringLiteral("yy_MMM_dd_(hh:mm:ss)")));
    r->setSensorFrequency(m_frequencyIndex);
    // The "Avg" setters receive medians, and the "PeakMax" setters the median of the peaks.
    r->setInternalNoiseMin(double(m_internalNoise.noiseMin));
    r->setInternalNoiseMax(double(m_internalNoise.noiseMax));
    r->setInternalNoiseAvg(double(m_internalNoise.noiseMedian));
    r->setInternalNoisePeakMax(double(m_internalPeaks.noiseMedian));
    r->setExternalNoiseMin(double(m_externalNoise.noiseMin));
    r->setExternalNoiseMax(double(m_externalNoise.noiseMax));
    r->setExternalNoiseAvg(double(m_externalNoise.noiseMedian));
    r->setExternalNoisePeakMax(double(m_externalPeaks.noiseMedian));
    // Gives min/max/median/peak median with two decimals, for example "1.00/3.50/2.00/8.25".
    auto formatted = [](const SignalProperties& noise, const SignalProperties& peaks) {
        return QStringList{twoDecimals(noise.noiseMin), twoDecimals(noise.noiseMax), twoDecimals(noise.noiseMedian),
                           twoDecimals(peaks.noiseMedian)}
            .join(QLatin1Char('/'));
    };
    r->setInternalNoiseFormattedResult(formatted(m_internalNoise, m_internalPeaks));
    r->setExternalNoiseFormattedResult(formatted(m_externalNoise, m_externalPeaks));
    r->setFilteredInternalNoiseGain1(m_filteredMedianGain1);
    r->setFilteredInternalNoiseGain12(m_filteredMedianGain12);
    r->setRawInternalNoiseGain1(m_rawMedianGain1);
    r->setRawInternalNoiseGain12(m_rawMedianGain12);
    r->setTestStatus(status);
    qDebug() << "STATUS: " << status;
    // Each property is serialised by name before the file is written, so these names must match
    // the result properties.
    for (const char* name : {"TestDateTime", "SensorFrequency", "InternalNoiseMin", "InternalNoiseMax",
                             "InternalNoiseAvg", "InternalNoisePeakMax", "ExternalNoiseMin", "ExternalNoiseMax",
                             "ExternalNoiseAvg", "ExternalNoisePeakMax", "InternalNoiseFormattedResult",
                             "ExternalNoiseFormattedResult", "FilteredInternalNoiseGain1", "FilteredInternalNoiseGain12",
                             "RawInternalNoiseGain1", "RawInternalNoiseGain12", "TestStatus"})
        r->serializeSingleProperty(QString::fromLatin1(name));
    r->writeToFile();
}

void NoiseSelfTest::cancelTests()
{
    // Figures from phases already finished stay in the members and are not written.
    m_externalRunning = false;
    m_internalGain12Running = false;
    m_internalGain1Running = false;
    emit testFinished(true);
}

void NoiseSelfTest::clearResultsFromFile()
{
    // Resets every result to its class default, serialises all of them and writes the file.
    m_results->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(SerializableClass::ExclusionMap());
    m_results->serializeAllAsSingleProperties();
    m_results->writeToFile();
}

QString NoiseSelfTest::testText(const QString& kind, const SignalProperties& noise, const SignalProperties& peaks) const
{
    // The seven-string arg fills %3 to %9 and the final arg fills %10.
    return QStringLiteral("Ch %1, Freq %2kHz, %3, %4 >> NoiseMin=%5, NoiseMax=%6, NoiseAvg=%7, NoisePeakMin=%8, "
                          "NoisePeakMax=%9, NoisePeakAvg=%10;")
        .arg(m_channel)
        .arg(m_frequencyKHz)
        .arg(kind, m_testDate, twoDecimals(noise.noiseMin), twoDecimals(noise.noiseMax),
             twoDecimals(noise.noiseMedian), twoDecimals(peaks.noiseMin), twoDecimals(peaks.noiseMax))
        .arg(twoDecimals(peaks.noiseMedian));
}

QString NoiseSelfTest::getStringForLogging() const
{
    // The internal text comes first, then the external one, separated by "  ||  ".
    return testText(QStringLiteral("Internal test"), m_internalNoise, m_internalPeaks) + QStringLiteral("  ||  ")
        + testText(QStringLiteral("External test"), m_externalNoise, m_externalPeaks);
}
