/*
 * Maps gain, frequency and model indexes to values through fixed tables and keeps the sensor and
 * software gains consistent with the combined gain. Both public combined-gain setters go through
 * changeCombinedGain. It stores the value through setCombinedGain_WithoutMarkSignal and then sends
 * a mark only if the value changed; on the junction box that store also runs
 * updateSensorAndSoftwareGains. PartNumber, Range, PowerPercentage and TvgPercentage follow the
 * same pattern through storeMarkWorthy, while the _WithoutMarkSignal setters store and emit
 * without comparing.
 */
#include "estransducersetup.h"

#include "nmea/signalemitter.h"
#include "system/systeminformation.h"

namespace {
const float kSensorGainFactors[] = {1.0f, 10.0f, 20.0f, 30.0f, 40.0f, 60.0f, 80.0f, 120.0f, 157.0f, 0.25f};
// Maps each sensor gain index to the combined index with the same factor: sensor 1 (10.0) gives
// combined 4 (10.0), sensor 0 (1.0) gives combined 1 (1.0), and sensor 9 (0.25) gives combined 0
// (0.25).
const int kCombinedIndexOfSensorGain[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 0};
// Combined indexes 2 and 3 (3.0 and 6.0) have no matching sensor factor; usesSoftwareGain names
// exactly those two.
const float kCombinedGainFactors[] = {0.25f, 1.0f, 3.0f, 6.0f, 10.0f, 20.0f, 30.0f, 40.0f, 60.0f, 80.0f, 120.0f, 157.0f};
const char* const kTransducerTypes[] = {"TDA200", "TDB200", "TDA200s", "TDA050", "TDB050",
                                        "TDB50200", "TDC6027", "Other200", "Other50"};
const int kFrequenciesInKHz[] = {200, 50};

// N is deduced from the array, so the bound follows each table when entries are added.
template <typename T, int N>
bool inTable(const T (&)[N], int index)
{
    return index >= 0 && index < N;
}

// The combined gains that the sensor gain table lacks; the software gain makes them.
bool usesSoftwareGain(int combinedGainIndex)
{
    return combinedGainIndex == 2 || combinedGainIndex == 3;
}
}

EsTransducerSetup::EsTransducerSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , m_derives_gains_on_store(SystemInformation::instance().isSoftwareJB())
{
}

// ---- tables ----------------------------------------------------------------

float EsTransducerSetup::getSensorGain_value_fromIndex(int index)
{
    return inTable(kSensorGainFactors, index) ? kSensorGainFactors[index] : 1.0f;
}

float EsTransducerSetup::getCombinedGain_value_fromIndex(int index)
{
    return inTable(kCombinedGainFactors, index) ? kCombinedGainFactors[index] : 1.0f;
}

int EsTransducerSetup::getCombinedGainIndex_from_SensorGainIndex(int index)
{
    return inTable(kCombinedIndexOfSensorGain, index) ? kCombinedIndexOfSensorGain[index] : 1;
}

QString EsTransducerSetup::getTransducerType_fromIndex(int index)
{
    return inTable(kTransducerTypes, index) ? QString::fromLatin1(kTransducerTypes[index]) : QStringLiteral("NA");
}

int EsTransducerSetup::getFrequency_in_kHz_fromIndex(int index)
{
    return inTable(kFrequenciesInKHz, index) ? kFrequenciesInKHz[index] : 0;
}

float EsTransducerSetup::getCombinedGain_value() const
{
    // The stored value is the combined-gain enum index, so the default 1 gives 1.0 and index 5
    // gives 20.0.
    return getCombinedGain_value_fromIndex(m_CombinedGain);
}

int EsTransducerSetup::getFrequency_in_kHz() const
{
    // The default SensorFrequency of 1 gives 50 kHz, and index 0 gives 200.
    return getFrequency_in_kHz_fromIndex(m_SensorFrequency);
}

// ---- gains -----------------------------------------------------------------

void EsTransducerSetup::setCombinedGain_WithoutMarkSignal(int value)
{
    // Read before the overwrite, because updateSensorAndSoftwareGains needs to know whether the
    // old gain used the software gain to decide which gain to reset.
    const int previous = m_CombinedGain;
    m_CombinedGain = value;
    emit CombinedGainChanged(value);
    if (m_derives_gains_on_store)
        updateSensorAndSoftwareGains(usesSoftwareGain(previous));
}

void EsTransducerSetup::setCombinedGain(const int& value)
{
    changeCombinedGain(value, QString());
}

void EsTransducerSetup::setCombinedGainFromAutoFunction(int value)
{
    changeCombinedGain(value, QStringLiteral("_auto"));
}

void EsTransducerSetup::changeCombinedGain(int value, const QString& markSuffix)
{
    // Captured here because the store below overwrites m_CombinedGain. The changed signal is
    // emitted either way; the mark goes out only on a real change.
    const int previous = m_CombinedGain;
    setCombinedGain_WithoutMarkSignal(value);
    if (value != previous)
        sendMark(QStringLiteral("CombinedGain"), markSuffix);
}

void EsTransducerSetup::updateSensorAndSoftwareGains(bool previous_used_software_gain)
{
    const int combined = m_CombinedGain;
    // Combined 2 becomes sensor 0 (1.0) times software 3, and combined 3 becomes sensor 0 times
    // software 6.
    if (usesSoftwareGain(combined)) {
        // The sensor gain is reset only on entering the software range; a move from 2 to 3 leaves
        // it at 0 and writes only SoftwareGain.
        if (!previous_used_software_gain) {
            setSensorGain(0);
            serializeSingleProperty(QStringLiteral("SensorGain"));
        }
        setSoftwareGain(combined == 2 ? 3 : 6);
        serializeSingleProperty(QStringLiteral("SoftwareGain"));
        return;
    }
    // Leaving the software range puts the software factor back to 1, so it no longer multiplies
    // the sensor gain.
    if (previous_used_software_gain) {
        setSoftwareGain(1);
        serializeSingleProperty(QStringLiteral("SoftwareGain"));
    }
    // Combined 4 to 11 sit three above their sensor index, so combined 7 (40.0) gives sensor 4
    // (40.0); combined 0 gives sensor 9 (0.25).
    int sensor = 0;
    if (combined == 0)
        sensor = 9;
    else if (combined >= 4 && combined <= 11)
        sensor = combined - 3;
    // Index 1 and any index outside the table stand for the factor 1.0: sensor gain 0.
    setSensorGain(sensor);
    serializeSingleProperty(QStringLiteral("SensorGain"));
}

// ---- mark-worthy fields ----------------------------------------------------

void EsTransducerSetup::sendMark(const QString& name, const QString& suffix)
{
    // Only the text: sending it to the peer here would send every received
    // change straight back, and a change made meanwhile would be undone.
    emit emitter()->signalMarkString(SerializableClass::serializeSingleProperty(name) + suffix);
}

// Emits through the member-function pointer on every call, but sends the mark only on a change.
// Writing Range 6 while it is already 6 emits RangeChanged(6) and sends no mark.
void EsTransducerSetup::storeMarkWorthy(int& member, int value, void (EsTransducerSetup::*changed)(int),
                                        const QString& name)
{
    const bool differs = member != value;
    member = value;
    emit(this->*changed)(value);
    if (differs)
        sendMark(name);
}

void EsTransducerSetup::setPartNumber(const int& value)
{
    storeMarkWorthy(m_PartNumber, value, &EsTransducerSetup::PartNumberChanged, QStringLiteral("PartNumber"));
}

void EsTransducerSetup::setRange(const int& value)
{
    storeMarkWorthy(m_Range, value, &EsTransducerSetup::RangeChanged, QStringLiteral("Range"));
}

// No comparison and no mark: each call stores and emits.
void EsTransducerSetup::setRange_WithoutMarkSignal(int value)
{
    m_Range = value;
    emit RangeChanged(value);
}

void EsTransducerSetup::setPowerPercentage_WithoutMarkSignal(int value)
{
    m_PowerPercentage = value;
    emit PowerPercentageChanged(value);
}

void EsTransducerSetup::setPowerPercentage(const int& value)
{
    storeMarkWorthy(m_PowerPercentage, value, &EsTransducerSetup::PowerPercentageChanged,
                    QStringLiteral("PowerPercentage"));
}

void EsTransducerSetup::setTvgPercentage(const int& value)
{
    storeMarkWorthy(m_TvgPercentage, value, &EsTransducerSetup::TvgPercentageChanged, QStringLiteral("TvgPercentage"));
}
