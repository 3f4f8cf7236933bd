/*
 * Drives the replay of a recorded echo file. The constructor collects the setup objects from
 * ESDataClass, gives every per-channel list two entries and looks for the file. On Windows it
 * starts at once, while on Linux the replay follows the SimulateDepth setting. While running, each
 * timer tick calls simulateSinglePing, which reads and checks the next entry, writes its settings
 * into the served transducer setups, turns its samples into vectors and emits them per served
 * channel. startSimulation saves the user's settings and auto functions before the first tick
 * overwrites them, and stopSimulation writes them back.
 */
#include "sensorsimulator.h"

#include "logging/rawechodatafile.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QFile>
#include <QTimer>
#include <QtEndian>

#include <climits>
#include <cmath>

namespace {

// Offsets in a transceiver measurement record.
const int kFrequency = 10;
const int kPulseWidth = 12;
const int kOutputPower = 14;
const int kGain = 16;
const int kStartingPosition = 18;
const int kSampleNumber = 20;
const int kSamplingResolution = 22;
// Samples begin here as little-endian 16-bit values, two bytes each.
const int kSamples = 36;
// Bytes of a record that are not samples: 36 before them, 5 after.
const int kRecordOverhead = 41;

// Value given to AutoFunctions for the length of a replay; the user's own value is saved first.
const int kAutoFunctionsOff = 1;

// Reads an unsigned 16-bit little-endian value; the caller must have checked that offset plus two
// bytes lie inside the record.
int field(const QByteArray& record, int offset)
{
    return qFromLittleEndian<quint16>(record.constData() + offset);
}

} // namespace

SensorSimulator::SensorSimulator(QObject* parent)
    : QObject(parent)
    , m_replay_timer(new QTimer(this))
{
    ESSetup* setup = ESDataClass::instance()->getESSetup();
    m_diagnostics = setup->getDiagnosticsSetup();
    m_testScreen = setup->getTestScreenSetup();
    m_options = setup->getSetupSetup()->getOptionsSetup();
    m_transducers = setup->getSetupSetup()->getTransducerSelectSetup();

    const SystemInformation& system = SystemInformation::instance();
    // Only a TKA100 follows the test screen's channel choice; other systems serve both channels.
    if (system.isTka100()) {
        m_channel_number = m_testScreen->getSensorChannelNumber();
        connect(m_testScreen, &ESTestScreenSetup::SensorChannelNumberChanged, this,
                &SensorSimulator::sensorChannelNumberChanged);
    }
    m_replay_timer->setInterval(m_replay_interval);
    connect(m_replay_timer, &QTimer::timeout, this, &SensorSimulator::simulateSinglePing);
    // Two entries per list, so the index writes in getTransducerSettings and the at(channel) reads
    // have valid slots from the start.
    for (int channel = 0; channel < 2; ++channel) {
        for (QList<int>* saved : {&m_saved_sensor_gains, &m_saved_output_powers, &m_saved_sample_numbers,
                                  &m_saved_pulse_widths, &m_saved_sampling_resolutions, &m_saved_frequencies,
                                  &m_saved_ranges})
            saved->append(0);
        m_messages.append(QByteArray());
        m_measurements.append(std::vector<unsigned short>());
    }

    if (system.isWindows() || system.isLinux()) {
        const QString path = system.isWindows() ? QStringLiteral("Log_Files/EchoData.bin")
                                                : RootPath::resolve(QStringLiteral("/opt/EchoData.bin"));
        // The file is looked up once, here; a file created later is not seen, and without one
        // startSimulation does nothing.
        if (QFile::exists(path))
            m_data_file = std::make_unique<QFile>(path);
    }
    // Windows sets the flag and starts at once; startSimulation still proceeds because the timer
    // is not yet active. Systems other than Windows and Linux never start a replay.
    if (system.isWindows()) {
        m_simulation_on = true;
        startSimulation();
    } else if (system.isLinux()) {
        connect(m_diagnostics, &ESDiagnosticsSetup::SimulateDepthChanged, this,
                &SensorSimulator::simulateDepthChanged);
    }
    connect(m_diagnostics, &ESDiagnosticsSetup::SimulationSpeedChanged, this,
            &SensorSimulator::simulationSpeedChanged);
}

SensorSimulator::~SensorSimulator() = default;

void SensorSimulator::simulateDepthChanged(int value)
{
    // Any value other than FromFile stops a running replay, restoring the saved settings.
    if (value == FromFile)
        startSimulation();
    else if (m_simulation_on)
        stopSimulation();
}

void SensorSimulator::simulationSpeedChanged(double speed)
{
    // A speed of 0 or below has no interval; the replay keeps its pace.
    if (!(speed > 0.0) || !std::isfinite(speed)) {
        qDebug() << "Simulation speed" << speed << "refused: it must be above 0.";
        return;
    }
    // With the 1000 ms base, speed 2 gives 500 ms and speed 3 gives 333 after truncation; speed
    // 5000 truncates to 0 and is raised to 1 ms by the bound below.
    const double interval = std::trunc(double(m_base_interval) / speed);
    // The upper bound keeps very slow speeds within int, such as 1e-9, which gives 1e12.
    m_replay_interval = int(qBound(1.0, interval, double(INT_MAX)));
    m_replay_timer->setInterval(m_replay_interval);
}

void SensorSimulator::sensorChannelNumberChanged(int channel)
{
    m_channel_number = channel;
}

QList<int> SensorSimulator::servedChannels() const
{
    if (!SystemInformation::instance().isTka100())
        return {0, 1};
    // A TKA100 channel outside 0 and 1 yields no channel, so ticks change no setup and emit
    // nothing.
    if (m_channel_number < 0 || m_channel_number > 1)
        return {};
    return {m_channel_number};
}

EsTransducerSetup* SensorSimulator::transducerSetup(int channel) const
{
    // Every channel other than 0 maps to the second setup.
    return channel == 0 ? m_transducers->getTransducerSetup1() : m_transducers->getTransducerSetup2();
}

bool SensorSimulator::openDataFile()
{
    // Closing first makes a reopen start again at the beginning, which is how the replay loops.
    m_data_file->close();
    if (m_data_file->open(QIODevice::ReadOnly))
        return true;
    qDebug() << "Could not open the replay file" << m_data_file->fileName() << m_data_file->errorString();
    return false;
}

void SensorSimulator::startSimulation()
{
    if (!m_data_file)
        return;
    // A second start would save the replayed settings over the user's own.
    if (m_simulation_on && m_replay_timer->isActive())
        return;
    if (!openDataFile())
        return;
    m_simulation_on = true;
    // Saved before AutoFunctions is switched off and before the timer runs, since each tick
    // overwrites the transducer settings being saved.
    m_saved_auto_functions = m_options->getAutoFunctions();
    getTransducerSettings();
    m_options->setAutoFunctions(kAutoFunctionsOff);
    m_options->serializeSingleProperty(QStringLiteral("AutoFunctions"));
    m_replay_timer->start();
    Q_EMIT simulationStateChanged(true);
}

void SensorSimulator::stopSimulation()
{
    m_replay_timer->stop();
    // Without a replay there are no saved settings to put back.
    if (!m_data_file || !m_simulation_on)
        return;
    m_data_file->close();
    m_simulation_on = false;
    setAllTransducersSettings(m_saved_sensor_gains, m_saved_output_powers, m_saved_sample_numbers,
                              m_saved_pulse_widths, m_saved_sampling_resolutions, m_saved_frequencies,
                              m_saved_ranges);
    m_options->setAutoFunctions(m_saved_auto_functions);
    m_options->serializeSingleProperty(QStringLiteral("AutoFunctions"));
    Q_EMIT simulationStateChanged(false);
}

void SensorSimulator::stopAfterDamage(const QString& problem)
{
    // Ends the replay through stopSimulation, so the user's settings come back even after a
    // damaged entry.
    qDebug().noquote() << "Replay of" << m_data_file->fileName() << "stopped:" << problem;
    stopSimulation();
}

void SensorSimulator::simulateSinglePing()
{
    // A failed read has already stopped the replay, so nothing is emitted on that tick.
    if (!m_data_file || !m_simulation_on || !readCompleteMessageFromFile())
        return;
    extractMeasurementFromMessage(false);
    for (int channel : servedChannels()) {
        Q_EMIT measurementDataReady(m_measurements.at(channel), channel);
        Q_EMIT completeBinaryDataReady(m_messages.at(channel), channel);
    }
}

bool SensorSimulator::readCompleteMessageFromFile()
{
    RawEchoDataFile::Entry entry;
    QString problem;
    const RawEchoDataFile::ReadStatus status = RawEchoDataFile::readEntry(m_data_file.get(), &entry, &problem);
    // End of file here means an entry was expected but none was left, as with an empty file.
    if (status == RawEchoDataFile::EndOfFile)
        problem = QStringLiteral("no entry to replay");
    if (status != RawEchoDataFile::EntryRead) {
        stopAfterDamage(problem);
        return false;
    }
    const QByteArray& record = entry.record;
    // The first test keeps the field reads in bounds; after that, a record with 2500 samples needs
    // 41 + 5000 = 5041 bytes.
    if (record.size() < kRecordOverhead || record.size() < kRecordOverhead + 2 * field(record, kSampleNumber)) {
        stopAfterDamage(QStringLiteral("record of %1 bytes too short for its samples").arg(record.size()));
        return false;
    }
    // Both channels get the same record; only the served channels use it.
    m_messages[0] = record;
    m_messages[1] = record;

    const int frequency = field(record, kFrequency) % 1000;
    const int pulseWidth = field(record, kPulseWidth);
    const int outputPower = field(record, kOutputPower);
    const int gain = field(record, kGain);
    const int startingPosition = field(record, kStartingPosition);
    const int sampleNumber = field(record, kSampleNumber);
    const int samplingResolution = field(record, kSamplingResolution);
    const int range = rangeIndexForSpan(samplingResolution, sampleNumber);
    for (int channel : servedChannels()) {
        setSingleTransducerSettings(channel, gain, outputPower, sampleNumber, pulseWidth, samplingResolution,
                                    frequency, range);
        EsTransducerSetup* setup = transducerSetup(channel);
        // The reported start is the larger of the recorded one and the setup's own.
        const int reportedStart = qMax(startingPosition, setup->getSensorStartingPosition());
        Q_EMIT sensorParametersUpdated(channel, frequency, pulseWidth, outputPower, gain, reportedStart,
                                       sampleNumber, samplingResolution, setup->getSensorUltrasonicSpeed(), range,
                                       setup->getOutputImpMatchCapacitor());
    }
    // The replay loops over the file.
    if (m_data_file->atEnd() && !openDataFile()) {
        // If the file cannot be reopened, the replay ends and the settings are restored.
        stopSimulation();
        return false;
    }
    return true;
}

// Spans under 40 m give 2. From 40 m the index is 3, and it grows by one at 80, 130 and each
// further 50 m up to 980, so it ends at 22. Resolution 1 with 2500 points spans 25 m, giving index
// 2; resolution 2 spans 50 m, giving index 3; resolution 4 spans 100 m, giving index 4.
int SensorSimulator::rangeIndexForSpan(int samplingResolution, int sampleNumber)
{
    const double span = double(samplingResolution) * double(sampleNumber) / 100.0;
    if (span < 40.0)
        return 2;
    int index = 3;
    for (double threshold = 80.0; threshold <= 980.0 && span >= threshold; threshold += 50.0)
        ++index;
    return index;
}

void SensorSimulator::extractMeasurementFromMessage(bool reverse)
{
    for (int channel : servedChannels()) {
        const QByteArray& record = m_messages.at(channel);
        std::vector<unsigned short>& samples = m_measurements[channel];
        // Cleared first, so a short record leaves its channel with no samples; unserved channels
        // keep their previous vectors.
        samples.clear();
        if (record.size() < kRecordOverhead)
            continue;
        // The count never reads past the record: a 1041-byte record claiming 2500 samples yields
        // (1041 - 41) / 2 = 500.
        const int count = qMin(int(field(record, kSampleNumber)), (record.size() - kRecordOverhead) / 2);
        samples.resize(size_t(count));
        for (int j = 0; j < count; ++j) {
            const unsigned short value = qFromLittleEndian<quint16>(record.constData() + kSamples + 2 * j);
            // With reverse set, the first recorded sample lands at the end of the vector.
            samples[size_t(reverse ? count - 1 - j : j)] = value;
        }
    }
}

void SensorSimulator::setSingleTransducerSettings(int channel, int gain, int outputPower, int sampleNumber,
                                                  int pulseWidth, int samplingResolution, int frequency, int range)
{
    EsTransducerSetup* setup = transducerSetup(channel);
    // The recorded value is converted into a combined gain index rather than written as
    // SensorGain.
    setup->setCombinedGain(EsTransducerSetup::getCombinedGainIndex_from_SensorGainIndex(gain));
    setup->serializeSingleProperty(QStringLiteral("CombinedGain"));
    setup->setSensorOutputPower(outputPower);
    setup->setSensorSampleNumber(sampleNumber);
    setup->setSensorPulseWidth(pulseWidth);
    setup->setSensorSamplingResolution(samplingResolution);
    setup->setSensorFrequency(frequency);
    // Marks the echogram when the range changes.
    setup->setRange(range);
    for (const char* name : {"SensorOutputPower", "SensorSampleNumber", "SensorPulseWidth",
                             "SensorSamplingResolution", "Range"})
        setup->serializeSingleProperty(QLatin1String(name));
}

// Missing entries read as 0 through value(i); both setups are always written, whether served or
// not.
void SensorSimulator::setAllTransducersSettings(QList<int> gains, QList<int> outputPowers, QList<int> sampleNumbers,
                                                QList<int> pulseWidths, QList<int> samplingResolutions,
                                                QList<int> frequencies, QList<int> ranges)
{
    for (int i = 0; i < 2; ++i) {
        EsTransducerSetup* setup = transducerSetup(i);
        // The raw sensor gain is written back here, unlike the combined gain set during the
        // replay.
        setup->setSensorGain(gains.value(i));
        setup->setSensorOutputPower(outputPowers.value(i));
        setup->setSensorSampleNumber(sampleNumbers.value(i));
        setup->setSensorPulseWidth(pulseWidths.value(i));
        setup->setSensorSamplingResolution(samplingResolutions.value(i));
        setup->setSensorFrequency(frequencies.value(i));
        setup->setRange(ranges.value(i));
        for (const char* name : {"SensorGain", "SensorOutputPower", "SensorSampleNumber", "SensorPulseWidth",
                                 "SensorSamplingResolution", "SensorFrequency", "Range"})
            setup->serializeSingleProperty(QLatin1String(name));
    }
}

void SensorSimulator::getTransducerSettings()
{
    // Relies on the constructor having given each saved list two entries, since operator[] needs a
    // valid index.
    for (int i = 0; i < 2; ++i) {
        const EsTransducerSetup* setup = transducerSetup(i);
        m_saved_sensor_gains[i] = setup->getSensorGain();
        m_saved_output_powers[i] = setup->getSensorOutputPower();
        m_saved_sample_numbers[i] = setup->getSensorSampleNumber();
        m_saved_pulse_widths[i] = setup->getSensorPulseWidth();
        m_saved_sampling_resolutions[i] = setup->getSensorSamplingResolution();
        m_saved_frequencies[i] = setup->getSensorFrequency();
        m_saved_ranges[i] = setup->getRange();
    }
}
