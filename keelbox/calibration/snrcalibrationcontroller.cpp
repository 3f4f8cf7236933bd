/*
 * Runs the SNR calibration as a state machine inside one controller. Commands from the calibration
 * setup move it between waiting, channel selection, manual depth entry, ready, running and
 * finished. Each measurement reaches the current state only for channels selected for calibration.
 * The controller also owns the four data sets, keeps per-channel bottom depth limits and switches
 * transducer frequency and active channel. The settings it changes are remembered in memory and in
 * a restore file, so that after a restart the constructor writes them back.
 */
#include "calibration/snrcalibrationcontroller.h"

#include "calibration/channelselectionstate.h"
#include "calibration/finishedstate.h"
#include "calibration/manualdepthentrystate.h"
#include "calibration/readystate.h"
#include "calibration/runningstate.h"
#include "calibration/waitingstate.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/esoptionssetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/gainautofunctionsetup.h"
#include "settings/snrcalibrationsetup.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace SnrCalibrationNamespace {

namespace {
const int kNotConnected = 4;
const int kYes = 0;
const int kOn = 0;
const int kOff = 1;
const int kWaiting = 0;
// The file's presence at start-up marks a calibration that a restart interrupted.
const QString kRestoreFile = QStringLiteral("SnrCalibration_Restore.txt");
}

SnrCalibrationController::SnrCalibrationController(SnrCalibrationSetup* calibration,
                                                   ESTransducerSelectSetup* transducers,
                                                   ESDiagnosticsSetup* diagnostics, GainAutoFunctionSetup* gain,
                                                   ESOptionsSetup* options, ESTestScreenSetup* testScreen,
                                                   QObject* parent)
    : QObject(parent)
    , m_calibration(calibration)
    , m_transducers(transducers)
    , m_diagnostics(diagnostics)
    , m_gain(gain)
    , m_options(options)
    , m_testScreen(testScreen)
    , m_waiting(new WaitingState(this))
    , m_channelSelection(new ChannelSelectionState(this))
    , m_manualDepthEntry(new ManualDepthEntryState(this))
    , m_ready(new ReadyState(this))
    , m_running(new RunningState(this))
    , m_finished(new FinishedState(this))
    , m_current(m_waiting.get())
{
    // Open depth limits and zeroed manual depths are in place before any state runs.
    resetDepthLimits();
    using S = SnrCalibrationSetup;
    connect(calibration, &S::InitCalibCommand, this, &SnrCalibrationController::initCalibration);
    connect(calibration, &S::GoToManualDepthEntryCommand, this, &SnrCalibrationController::requestManualDepthEntry);
    connect(calibration, &S::StartCommand, this, &SnrCalibrationController::startCalibration);
    connect(calibration, &S::CancelCommand, this, &SnrCalibrationController::cancelCalibration);
    connect(calibration, &S::AcceptCalibCommand, this, &SnrCalibrationController::acceptCalibration);
    // The setup's double depths are narrowed to float for the depth handlers.
    connect(calibration, &S::ManDepthCh1Changed, this, [this](double dpt) { setManualDepthCh1(float(dpt)); });
    connect(calibration, &S::ManDepthCh2Changed, this, [this](double dpt) { setManualDepthCh2(float(dpt)); });
    // Runs last, after the states exist and the commands are connected, so a restart that
    // interrupted a calibration is undone before the controller is used.
    restoreAfterRestart();
}

SnrCalibrationController::~SnrCalibrationController() = default;

// ---------------------------------------------------------------- queries

EsTransducerSetup* SnrCalibrationController::transducer(int channel) const
{
    // Any channel number other than 1 selects transducer 2.
    return channel == 1 ? m_transducers->getTransducerSetup1() : m_transducers->getTransducerSetup2();
}

int SnrCalibrationController::status() const
{
    return m_current->status();
}

bool SnrCalibrationController::useBottomLimits() const
{
    // True only in the two states where the limits are written from depths: manual depth entry and
    // running.
    return m_current == m_manualDepthEntry.get() || m_current == m_running.get();
}

bool SnrCalibrationController::isTransducerConnected(int channel) const
{
    // A position equal to kNotConnected means the channel has no transducer.
    return transducer(channel)->getPosition() != kNotConnected;
}

bool SnrCalibrationController::isTransducerSelectedForCalib(int channel) const
{
    const int selected = channel == 1 ? m_calibration->getCh1Selected() : m_calibration->getCh2Selected();
    // Both conditions are needed, so a disconnected channel is never calibrated, even when
    // selected.
    return selected == kYes && isTransducerConnected(channel);
}

bool SnrCalibrationController::isDualFrequencyTransducer(int channel) const
{
    // A transducer with equal low and high frequencies is single-frequency and uses only its low
    // data set.
    return transducer(channel)->getSensorFrequencyLow() != transducer(channel)->getSensorFrequencyHigh();
}

bool SnrCalibrationController::isCurrentLowFrequency(int channel) const
{
    // Compares with the frequency currently set, so this becomes false right after
    // switchTransducerToHighFrequency.
    return transducer(channel)->getSensorFrequency() == transducer(channel)->getSensorFrequencyLow();
}

bool SnrCalibrationController::isCurrentHighFrequency(int channel) const
{
    return transducer(channel)->getSensorFrequency() == transducer(channel)->getSensorFrequencyHigh();
}

int SnrCalibrationController::getCurrentActiveChannel() const
{
    // Sensor channel number 0 is channel 1, and any other value is channel 2.
    return m_testScreen->getSensorChannelNumber() != 0 ? 2 : 1;
}

bool SnrCalibrationController::isChannelCalibrationFinished(int channel) const
{
    if (!isTransducerSelectedForCalib(channel))
        return true;
    // Example: a dual-frequency channel whose low set is ready and that is still on low frequency
    // is not finished, so the running state moves it to high. A single-frequency channel is
    // finished as soon as its set is ready.
    return currentData(channel)->isDataReady() && (!isDualFrequencyTransducer(channel) || !isCurrentLowFrequency(channel));
}

// ---------------------------------------------------------------- commands

void SnrCalibrationController::transitionToState(SnrCalibrationState* state)
{
    // The old state exits before the pointer moves and the new one enters after it. A transition
    // to the current state runs both on that state.
    m_current->exitState();
    m_current = state;
    m_current->enterState();
}

void SnrCalibrationController::announceStatus(int status)
{
    m_calibration->setStatus(status);
    m_calibration->serializeSingleProperty(QStringLiteral("Status"));
}

void SnrCalibrationController::initCalibration()
{
    // With both transducers connected the operator chooses the channels first; with one or none
    // connected the calibration goes straight to depth entry.
    if (isTransducerConnected(1) && isTransducerConnected(2))
        transitionToState(m_channelSelection.get());
    else
        transitionToState(m_manualDepthEntry.get());
}

// Reached from the setup's command and from the ready state when the bottom is lost too often.
void SnrCalibrationController::requestManualDepthEntry()
{
    transitionToState(m_manualDepthEntry.get());
}

// Reached from manual depth entry when every selected channel has held the bottom long enough.
void SnrCalibrationController::setCalibrationReadyToStart()
{
    transitionToState(m_ready.get());
}

void SnrCalibrationController::startCalibration()
{
    transitionToState(m_running.get());
}

void SnrCalibrationController::finishCalibration()
{
    // Called by the running state once both channels report finished.
    transitionToState(m_finished.get());
}

void SnrCalibrationController::cancelCalibration()
{
    // The current state's exit runs, whatever state that is.
    transitionToState(m_waiting.get());
}

void SnrCalibrationController::interruptCalibration()
{
    // Keeps an idle controller from running exit and enter on the waiting state.
    if (m_current != m_waiting.get())
        cancelCalibration();
}

void SnrCalibrationController::acceptCalibration()
{
    // Only usable results replace the remembered minimum SNRs. Unselected channels keep theirs.
    for (int channel = 1; channel <= 2; ++channel) {
        if (isTransducerSelectedForCalib(channel))
            applyCalibratedSnr(channel);
    }
    // The setup is written to file before returning to waiting.
    m_calibration->writeToFile();
    transitionToState(m_waiting.get());
}

void SnrCalibrationController::addMeasurement(int channel, float snr, float depth)
{
    // Measurements of unselected channels are dropped, but progress is recomputed on every call.
    if (isTransducerSelectedForCalib(channel))
        m_current->addMeasurement(channel, snr, depth);
    updateProgess();
}

// ---------------------------------------------------------------- bottom limits

void SnrCalibrationController::writeLimits(float ch1Shallow, float ch1Deep, float ch2Shallow, float ch2Deep)
{
    // Layout: indexes 0 and 1 are channel 1's shallow and deep limits, and indexes 2 and 3 are
    // channel 2's.
    m_limits[0] = ch1Shallow;
    m_limits[1] = ch1Deep;
    m_limits[2] = ch2Shallow;
    m_limits[3] = ch2Deep;
}

void SnrCalibrationController::setManualDepthsToZero()
{
    m_calibration->setManDepthCh1(0.0);
    m_calibration->setManDepthCh2(0.0);
    m_calibration->serializeSingleProperty(QStringLiteral("ManDepthCh1"));
    m_calibration->serializeSingleProperty(QStringLiteral("ManDepthCh2"));
}

void SnrCalibrationController::resetDepthLimits()
{
    // A deep limit of 10000 leaves the depth range open.
    writeLimits(0.0f, 10000.0f, 0.0f, 10000.0f);
    setManualDepthsToZero();
}

void SnrCalibrationController::setInvalidDepthLimits()
{
    // Shallow and deep are both zero until adjustDepthSettings writes a range from a depth.
    writeLimits(0.0f, 0.0f, 0.0f, 0.0f);
    setManualDepthsToZero();
}

void SnrCalibrationController::adjustDepthSettings(int channel, float depth)
{
    // Beyond 10 the window is -15% to +30% of the depth, otherwise -1.5 to +3. Example: 20 gives
    // 17 to 26, 5 gives 3.5 to 8, and 1 gives -0.5 (raised to 0.01) to 4.
    float shallow = depth > 10.0f ? depth - 0.15f * depth : depth - 1.5f;
    const float deep = depth > 10.0f ? depth + 0.3f * depth : depth + 3.0f;
    shallow = std::max(shallow, 0.01f);
    const int at = channel == 1 ? 0 : 2;
    m_limits[at] = shallow;
    m_limits[at + 1] = deep;
}

void SnrCalibrationController::setManualDepthCh1(float dpt)
{
    // Depths count only in the depth entry state. Values below 0.01, such as a zero from the
    // reset, are ignored.
    if (m_current != m_manualDepthEntry.get() || dpt < 0.01f)
        return;
    // A channel 1 depth resets bottom detection on channel 1 but sets the limits of both channels.
    emit resetBottomDetectionAlgorithm(1);
    adjustDepthSettings(1, dpt);
    adjustDepthSettings(2, dpt);
}

// ---------------------------------------------------------------- settings

void SnrCalibrationController::switchTransducerToLowFrequency(int channel)
{
    EsTransducerSetup* t = transducer(channel);
    // The new frequency is serialized at once, so isCurrentLowFrequency and isCurrentHighFrequency
    // see it.
    t->setSensorFrequency(t->getSensorFrequencyLow());
    t->serializeSingleProperty(QStringLiteral("SensorFrequency"));
}

void SnrCalibrationController::switchTransducerToHighFrequency(int channel)
{
    EsTransducerSetup* t = transducer(channel);
    t->setSensorFrequency(t->getSensorFrequencyHigh());
    t->serializeSingleProperty(QStringLiteral("SensorFrequency"));
}

void SnrCalibrationController::switchToChannel(int channel)
{
    // Channel 1 is stored as 0 and channel 2 as 1, the inverse of getCurrentActiveChannel.
    m_testScreen->setSensorChannelNumber(channel == 1 ? 0 : 1);
    m_testScreen->serializeSingleProperty(QStringLiteral("SensorChannelNumber"));
}

void SnrCalibrationController::initSettingsForCalibration()
{
    // Frequency auto is switched off before both transducers are forced to low frequency, where
    // every data set starts.
    m_options->setFrequencyAutoFunction(kOff);
    m_options->serializeSingleProperty(QStringLiteral("FrequencyAutoFunction"));
    switchTransducerToLowFrequency(1);
    switchTransducerToLowFrequency(2);
    for (int channel = 1; channel <= 2; ++channel) {
        EsTransducerSetup* t = transducer(channel);
        // Both frequencies' minimum SNRs get the calibration value. saveSettings keeps the earlier
        // ones.
        t->setLowFreqMinSnr(double(m_calibrationMinSnr));
        t->setHighFreqMinSnr(double(m_calibrationMinSnr));
        t->serializeSingleProperty(QStringLiteral("LowFreqMinSnr"));
        t->serializeSingleProperty(QStringLiteral("HighFreqMinSnr"));
    }
    // Auto functions and signal-based auto gain are both switched on for the calibration pings.
    m_options->setAutoFunctions(kOn);
    m_options->serializeSingleProperty(QStringLiteral("AutoFunctions"));
    m_gain->setSignalBasedAutoGain(kOn);
    m_gain->serializeSingleProperty(QStringLiteral("SignalBasedAutoGain"));
    // Starts on channel 1 unless only channel 2 is selected. If neither is selected, it starts on
    // channel 2.
    switchToChannel(isTransducerSelectedForCalib(1) ? 1 : 2);
}

void SnrCalibrationController::saveSettings()
{
    for (int channel = 1; channel <= 2; ++channel) {
        // Takes a snapshot of exactly the values loadSettings writes back, held in members and in
        // the restore file.
        m_remembered[channel - 1].lowFreqMinSnr = float(transducer(channel)->getLowFreqMinSnr());
        m_remembered[channel - 1].highFreqMinSnr = float(transducer(channel)->getHighFreqMinSnr());
    }
    // The four bottom detection settings are saved and restored here, but nothing in this
    // controller changes them.
    m_refineResult = m_diagnostics->getBottomDetectionRefineResult();
    m_refineResult2 = m_diagnostics->getBottomDetectionRefineResult2();
    m_refineUsingRawData = m_diagnostics->getBottomDetectionRefineUsingRawData();
    m_alternativeFilter = m_diagnostics->getBottomDetectionAlternativeFilter();
    m_signalBasedAutoGain = m_gain->getSignalBasedAutoGain();
    m_autoFunctions = m_options->getAutoFunctions();
    m_frequencyAutoFunction = m_options->getFrequencyAutoFunction();
    m_sensorChannelNumber = m_testScreen->getSensorChannelNumber();
    // The file is written after the members, so it always matches what loadSettings would write
    // back.
    storeRestoreFile();
}

void SnrCalibrationController::loadSettings()
{
    for (int channel = 1; channel <= 2; ++channel) {
        EsTransducerSetup* t = transducer(channel);
        t->setLowFreqMinSnr(double(m_remembered[channel - 1].lowFreqMinSnr));
        t->setHighFreqMinSnr(double(m_remembered[channel - 1].highFreqMinSnr));
        t->serializeSingleProperty(QStringLiteral("LowFreqMinSnr"));
        t->serializeSingleProperty(QStringLiteral("HighFreqMinSnr"));
        // Each transducer is written to file separately, and the other setups are written after
        // all their properties are serialized.
        t->writeToFile();
    }
    m_diagnostics->setBottomDetectionRefineResult(m_refineResult);
    m_diagnostics->setBottomDetectionRefineResult2(m_refineResult2);
    m_diagnostics->setBottomDetectionRefineUsingRawData(m_refineUsingRawData);
    m_diagnostics->setBottomDetectionAlternativeFilter(m_alternativeFilter);
    m_gain->setSignalBasedAutoGain(m_signalBasedAutoGain);
    // The frequency auto setting is restored before the auto functions, in reverse of
    // initSettingsForCalibration.
    m_options->setFrequencyAutoFunction(m_frequencyAutoFunction);
    m_options->setAutoFunctions(m_autoFunctions);
    m_diagnostics->serializeSingleProperty(QStringLiteral("BottomDetectionRefineResult"));
    m_diagnostics->serializeSingleProperty(QStringLiteral("BottomDetectionRefineResult2"));
    m_diagnostics->serializeSingleProperty(QStringLiteral("BottomDetectionRefineUsingRawData"));
    m_diagnostics->serializeSingleProperty(QStringLiteral("BottomDetectionAlternativeFilter"));
    m_gain->serializeSingleProperty(QStringLiteral("SignalBasedAutoGain"));
    m_options->serializeSingleProperty(QStringLiteral("FrequencyAutoFunction"));
    m_options->serializeSingleProperty(QStringLiteral("AutoFunctions"));
    m_diagnostics->writeToFile();
    m_gain->writeToFile();
    m_options->writeToFile();
    // The active channel is restored last, so measurements return to the channel in use before the
    // calibration.
    m_testScreen->setSensorChannelNumber(m_sensorChannelNumber);
    m_testScreen->serializeSingleProperty(QStringLiteral("SensorChannelNumber"));
    m_testScreen->writeToFile();
    // The file is removed only after everything is written back, so a restart during the
    // write-back still finds it.
    QFile::remove(restoreFilePath());
}

// ---------------------------------------------------------------- restart

QString SnrCalibrationController::restoreFilePath() const
{
    // The name is appended directly, so the directory string must end with a separator.
    return m_calibration->directory() + kRestoreFile;
}

void SnrCalibrationController::storeRestoreFile() const
{
    const QString path = restoreFilePath();
    // The directory is created first. QSaveFile writes to a temporary file and commit replaces the
    // target, so no half-written file is left behind.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "SNR calibration: cannot keep the remembered settings in" << path;
        return;
    }
    QTextStream out(&file);
    // Writes one line of 12 space-separated values: four float SNRs, then eight integers, in the
    // order restoreAfterRestart reads them.
    out << m_remembered[0].lowFreqMinSnr << ' ' << m_remembered[0].highFreqMinSnr << ' '
        << m_remembered[1].lowFreqMinSnr << ' ' << m_remembered[1].highFreqMinSnr << ' ' << m_refineResult << ' '
        << m_refineResult2 << ' ' << m_refineUsingRawData << ' ' << m_alternativeFilter << ' '
        << m_signalBasedAutoGain << ' ' << m_autoFunctions << ' ' << m_frequencyAutoFunction << ' '
        << m_sensorChannelNumber << '\n';
    out.flush();
    file.commit();
}

void SnrCalibrationController::restoreAfterRestart()
{
    QFile file(restoreFilePath());
    // No readable file means no interrupted calibration, so nothing is restored.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    // Values are read into locals so that the members stay untouched if the file turns out
    // unreadable.
    TransducerSettings remembered[2];
    // The integers are read in the same order storeRestoreFile writes them, so values[0] to
    // values[7] match that order.
    int values[8] = {};
    in >> remembered[0].lowFreqMinSnr >> remembered[0].highFreqMinSnr >> remembered[1].lowFreqMinSnr
        >> remembered[1].highFreqMinSnr;
    for (int& value : values)
        in >> value;
    file.close();
    // A short file or a non-number sets the stream status. The file is then deleted so the next
    // start does not try it again.
    if (in.status() != QTextStream::Ok) {
        qDebug() << "SNR calibration: unreadable remembered settings, removed";
        QFile::remove(restoreFilePath());
        return;
    }
    qDebug() << "SNR calibration was interrupted by a restart: its settings are restored";
    m_remembered[0] = remembered[0];
    m_remembered[1] = remembered[1];
    m_refineResult = values[0];
    m_refineResult2 = values[1];
    m_refineUsingRawData = values[2];
    m_alternativeFilter = values[3];
    m_signalBasedAutoGain = values[4];
    m_autoFunctions = values[5];
    m_frequencyAutoFunction = values[6];
    m_sensorChannelNumber = values[7];
    // Writing back also removes the file. The status is announced as waiting, because the
    // calibration itself is not resumed.
    loadSettings();
    announceStatus(kWaiting);
}

// ---------------------------------------------------------------- data and results

void SnrCalibrationController::clearCalibData()
{
    m_ch1Low.clearData();
    m_ch1High.clearData();
    m_ch2Low.clearData();
    m_ch2High.clearData();
}

void SnrCalibrationController::updateProgess()
{
    // Averages the selected channels, and a dual-frequency channel counts as the mean of its two
    // sets. Example: a dual channel 1 at 100 and 40 gives 70; with a single-frequency channel 2 at
    // 50 the progress is (70 + 50) / 2 = 60. With no channel selected the progress is 0.
    int sum = 0;
    int selected = 0;
    for (int channel = 1; channel <= 2; ++channel) {
        if (!isTransducerSelectedForCalib(channel))
            continue;
        ++selected;
        int figure = lowData(channel).progressPercentage();
        if (isDualFrequencyTransducer(channel))
            figure = (figure + highData(channel).progressPercentage()) / 2;
        sum += figure;
    }
    // Integer division truncates, so progress shows 100 only when every selected set is ready.
    m_calibration->setProgress(selected > 0 ? sum / selected : 0);
    m_calibration->serializeSingleProperty(QStringLiteral("Progress"));
}

void SnrCalibrationController::resetProgress()
{
    m_calibration->setProgress(0);
    m_calibration->serializeSingleProperty(QStringLiteral("Progress"));
}

// Joins the remembered SNR, the suggested SNR, the status character and the comment with
// underscores. Example: 20.0, 25.5, the status character and Good.signal.
QString SnrCalibrationController::resultText(int channel, bool high)
{
    const TransducerSettings& remembered = rememberedSettings(channel);
    const CalibrationData& data = high ? highData(channel) : lowData(channel);
    int status = data.getStatus();
    // Unselected channels, and the high set of a single-frequency transducer, report not measured
    // whatever their data holds.
    if (!isTransducerSelectedForCalib(channel) || (high && !isDualFrequencyTransducer(channel)))
        status = ResultNotMeasured;
    // The value shown first is the remembered setting, which is the one in force before this
    // calibration.
    const float before = high ? remembered.highFreqMinSnr : remembered.lowFreqMinSnr;
    return QString::number(double(before), 'f', 1) + QLatin1Char('_')
           + QString::number(double(data.getSuggestedSnr()), 'f', 1) + QLatin1Char('_')
           + SnrCalibrationSetup::charFromResultStatus(status) + QLatin1Char('_') + data.getComment();
}

void SnrCalibrationController::writeResultTexts()
{
    // Both frequencies of both channels are always written, even for unselected channels.
    m_calibration->setCh1LowResult(resultText(1, false));
    m_calibration->setCh1HighResult(resultText(1, true));
    m_calibration->setCh2LowResult(resultText(2, false));
    m_calibration->setCh2HighResult(resultText(2, true));
    // Serialized only after all four are set.
    for (const char* name : {"Ch1LowResult", "Ch1HighResult", "Ch2LowResult", "Ch2HighResult"})
        m_calibration->serializeSingleProperty(QString::fromLatin1(name));
}

void SnrCalibrationController::applyCalibratedSnr(int channel)
{
    // Good, decent and inconsistent results are applied; unusable and unmeasured ones are not.
    const auto usable = [](const CalibrationData& data) {
        return data.getStatus() != ResultUnusable && data.getStatus() != ResultNotMeasured;
    };
    TransducerSettings& remembered = m_remembered[channel == 1 ? 0 : 1];
    if (usable(lowData(channel))) {
        // Only m_remembered changes here. The transducer receives the value when loadSettings
        // writes the remembered settings back.
        remembered.lowFreqMinSnr = lowData(channel).getSuggestedSnr();
        const QString name = channel == 1 ? QStringLiteral("Ch1LowSavedRes") : QStringLiteral("Ch2LowSavedRes");
        // The result text on show is copied into the matching saved-result property by name
        // through QObject::setProperty.
        m_calibration->setProperty(name.toLatin1().constData(),
                                   channel == 1 ? m_calibration->getCh1LowResult() : m_calibration->getCh2LowResult());
        m_calibration->serializeSingleProperty(name);
    }
    // The high set is applied only for dual-frequency transducers, since a single-frequency
    // channel never fills it.
    if (isDualFrequencyTransducer(channel) && usable(highData(channel))) {
        remembered.highFreqMinSnr = highData(channel).getSuggestedSnr();
        const QString name = channel == 1 ? QStringLiteral("Ch1HighSavedRes") : QStringLiteral("Ch2HighSavedRes");
        m_calibration->setProperty(name.toLatin1().constData(), channel == 1 ? m_calibration->getCh1HighResult()
                                                                              : m_calibration->getCh2HighResult());
        m_calibration->serializeSingleProperty(name);
    }
}

} // namespace SnrCalibrationNamespace
