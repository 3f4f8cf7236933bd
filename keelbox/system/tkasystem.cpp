/*
 * Specializes the central class for the junction box: constructCentralBaseClass creates and wires
 * the transceivers, data sender, voltage monitor, echogram buffer, file and history logging,
 * printing and failure reports, and binds the settings of transducers 1 and 2. Start-up runs as
 * construction, startSystemSpecific_BeforeEmittingSetups, the replay of stored settings, then
 * startSystemSpecific_AfterEmittingSetups, which sets m_settingsReplayed so that model defaults
 * apply only to part numbers chosen later. Setting handlers derive dependent settings and send
 * each changed property by name through serializeSingleProperty. Standby stops pinging and echo
 * image forwarding and remembers which channel pinged, and leaving standby restores both. Display
 * commands, transceiver status, serial number, reboot counters, logging space and voltages are
 * turned into settings or runtime properties for the display.
 */
#include "tkasystem.h"

#include "alerts/junctionboxsystemalerts.h"
#include "autofunctions/esautofunctions.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "echogram/pdfprintingcontroller_tka100.h"
#include "echogram/printableechogramwidget.h"
#include "echogram/printableechogramwidgetcontainer.h"
#include "hardware/echosounderserialreader.h"
#include "hardware/hardware.h"
#include "logging/echosounderdatalogger.h"
#include "logging/esfilelogging.h"
#include "logging/historyloggercontainer.h"
#include "logging/pdffilelogger.h"
#include "logging/noiseselftestlogger.h"
#include "net/binarytransmissioncontroller.h"
#include "net/throttledlog.h"
#include "processing/es_datasender.h"
#include "settings/applicationdatetime.h"
#include "settings/crossthreadcall.h"
#include "settings/esdataclass.h"
#include "settings/propertydefinition.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eshistorysetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/markclass.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/setupfilecontroller.h"
#include "settings/setuptree.h"
#include "settings/serializationcontroller.h"
#include "system/es_voltagemonitor.h"
#include "system/mainwindow.h"
#include "system/udp61162450controller.h"
#include "transceiver/echosoundertransceivers.h"
#include "transceiver/es_transceiverbase.h"
#include "transceiver/soundspeedcontroller.h"
#include "transceiver/transducersetupadapter.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace
{
using SetupTree::setupRoot;
using SetupTree::options;
using SetupTree::testScreen;
using SetupTree::transducer;

// Delay before the auto functions container's init() runs, counted from the end of
// startSystemSpecific_AfterEmittingSetups.
const int kAutoFunctionsDelayMs = 10000;
// Written by resetOfTransceiverRebootCounter and parsed back by updateTranceiverRebootInfo, so
// writing and parsing must keep this same format.
const QString kDateTimeFormat = QStringLiteral("dd-MM-yyyy-hh-mm");
// Enumeration values of the settings used here.
const int kOn = 0;
// In these enumerations "on" is 0 and "off" is 1, so a test like value == 0 means on; the raw data
// logging handler in setupFileLogging follows the same rule.
const int kOff = 1;
// Value of the normal/standby mode, not of an on/off setting; systemOperationModeChanged treats
// every other mode value as normal.
const int kStandby = 1;
// Gain indexes run 0..11; steppedIndex wraps past either end.
const int kLastGainIndex = 11;
// Highest range index command 2004 can reach, further lowered to each transducer's installed
// maximum.
const int kLastSteppedRangeIndex = 22;
// The channel switching ranges run from 5 to 500 m.
const int kLastSwitchingRangeIndex = 12;

// Reads the depth scale unit from the options and casts it to the enum the range calculator takes.
enum_ScalesDepth depthUnit()
{
    return static_cast<enum_ScalesDepth>(options()->getScalesDepth());
}

// Stores a value and announces it, then sends it to the display.
template <typename Object, typename Value>
void setAndSend(Object* object, void (Object::*setter)(const Value&), const Value& value, const char* name)
{
    (object->*setter)(value);
    // Callers pass the text of the property the setter writes, e.g. "MaxRange" with setMaxRange,
    // so the property sent is the one just changed.
    object->serializeSingleProperty(QString::fromLatin1(name));
}

// The gain or range index one step up ("1") or down ("0"), wrapping at both ends.
int steppedIndex(int index, const QString& direction, int last)
{
    // Any direction text other than "1" or "0" leaves the index as it was, apart from the wrap
    // checks below.
    if (direction == QLatin1String("1"))
        ++index;
    else if (direction == QLatin1String("0"))
        --index;
    // With last 11, stepping down from 0 gives -1 and returns 11, and stepping up from 11 gives 12
    // and returns 0.
    if (index < 0)
        return last;
    if (index > last)
        return 0;
    return index;
}

// Defaults that follow from a transducer model.
struct PartDefaults
{
    // low and high are the frequency choices written to SensorFrequencyLow and
    // SensorFrequencyHigh.
    int low;
    int high;
    // A maximum-range enum value, turned into the MaxRange index by
    // getMaxRangeIndex_FromMaxRangeEnum when applied.
    int rangeIndex;
    // Only ever lowers SwitchToLowFreqBelowRange, never raises it.
    int lowFrequencyLimit;
    // Becomes BlankingDistanceInCm.
    int blankingCm;
};

// Part numbers share defaults in groups; any number not listed, negative ones included, gets the
// default set.
PartDefaults partDefaults(int part_number)
{
    switch (part_number) {
    case 0:
    case 1:
    case 2:
    case 7:
        return {0, 0, 12, 22, 100};
    case 3:
    case 4:
    case 6:
    case 8:
        return {1, 1, 22, 22, 150};
    case 5:
        // The one group whose low and high choices differ; transducerFrequencyChanged also sets
        // this part's blanking by frequency.
        return {1, 0, 22, 8, 100};
    default:
        return {0, 0, 26, 22, 100};
    }
}
} // namespace

TkaSystem::TkaSystem(QObject* parent)
    : CentralBaseClass(parent)
{
}

TkaSystem::~TkaSystem() = default;

// Made without a parent; startSystemSpecific_AfterEmittingSetups minimizes it when m_mainWindow is
// set.
QWidget* TkaSystem::createMainWindow()
{
    return new MainWindow();
}

QList<int> TkaSystem::getInvalidGroupIndexes()
{
    // Returns the same fixed list on every call, independent of any setting.
    return {0, 1, 2, 4, 6};
}

void TkaSystem::constructCentralBaseClass(QString name)
{
    // Both channels' single-ping settings are cleared before the base class construction runs.
    ESTestScreenSetup* test_screen = testScreen();
    test_screen->setCh1SinglePing(0);
    test_screen->setCh2SinglePing(0);

    CentralBaseClass::constructCentralBaseClass(name);
    // File logging must exist before the rest: the noise self-test logger, history logging,
    // printing and failure reports below all read m_fileLogging, each checking it or its parts for
    // null.
    setupFileLogging();
    // Connected only when the hardware has that port.
    if (EchosounderSerialReader* transceiver_port = m_hardware->hNmeaPort_3())
        connect(transceiver_port, SIGNAL(onDemandPortTestingFinished()), this,
                SLOT(partOfSerialPortsTestingFinished()));
    ESOptionsSetup* option_setup = options();
    // A depth unit change re-applies both transducer ranges (updateRangesAfterUnitChange).
    connect(option_setup, &ESOptionsSetup::ScalesDepthChanged, this, &TkaSystem::updateRangesAfterUnitChange);

    ESTransducerSelectSetup* select = setupRoot()->getSetupSetup()->getTransducerSelectSetup();
    // The transceivers are created first, as the adapter and the data sender both take them.
    m_transceivers = new EchosounderTransceivers(m_hardware, this);
    m_transducerSetupAdapter = new TransducerSetupAdapter(m_transceivers, select, test_screen, this);
    m_dataSender = new ES_dataSender(this);
    m_dataSender->setEchosounders(m_transceivers);
    if (m_fileLogging && m_fileLogging->noiseSelfTestLogger())
        connect(m_dataSender, SIGNAL(noiseSelfTestResult(QString)), m_fileLogging->noiseSelfTestLogger(),
                SLOT(logTestResults(QString)));

    // Board voltages come from the hardware's measurements and transceiver voltages from the data
    // sender's records; followPingingSettings hands over the current pinging of both channels and
    // the mode, and follows them from now on.
    m_voltageMonitor = new ES_VoltageMonitor(this);
    m_voltageMonitor->setVoltageMeasurements(m_hardware->voltageMeasurements());
    m_voltageMonitor->followPingingSettings(test_screen, setupRoot()->getKX40Setup());
    connect(m_dataSender, &ES_dataSender::TKA100_voltageMeasurements, m_voltageMonitor,
            &ES_VoltageMonitor::TKA100_voltagesReceived);
    // Each monitor tick ends in setVoltagesDataForDisplay, which copies the values into runtime
    // properties.
    connect(m_voltageMonitor, &ES_VoltageMonitor::dataForDisplayReady, this, &TkaSystem::setVoltagesDataForDisplay);
    m_soundSpeedController = new SoundSpeedController(option_setup, select, this);

    MultipleES_TransducersBuffer* echogram = ESDataClass::instance()->getChannels_data();
    // The sender numbers channels from 1 and the buffer from 0, hence channel - 1.
    connect(m_dataSender, &ES_dataSender::sendingEchoBufferData, echogram,
            [echogram](QByteArray bytes, QString info, int channel) { echogram->addData(bytes, info, channel - 1); });
    connect(m_transceivers, &EchosounderTransceivers::measurementFromTransducer, m_dataSender,
            &ES_dataSender::measurementFromTransducer);
    connect(m_transceivers, &EchosounderTransceivers::completeBinaryMeasurement, m_dataSender,
            &ES_dataSender::completeBinaryMeasurementReceived);
    connect(m_transceivers, &EchosounderTransceivers::sensorParametersUpdated, m_dataSender,
            &ES_dataSender::sensorParametersUpdated);
    connect(m_transceivers, &EchosounderTransceivers::statusOfTransceiver, this,
            &TkaSystem::statusOfTranscieverReceived);
    connect(m_transceivers, &EchosounderTransceivers::transceiverSerialNumberReceived, this,
            &TkaSystem::transceiverSerialNumberRecieved);
    // Only the first transceiver's communication problem and fixed signals reach the data sender;
    // with no transceivers nothing is connected.
    if (!m_transceivers->transceivers().isEmpty()) {
        ES_transceiverBase* first = m_transceivers->transceivers().first();
        connect(first, &ES_transceiverBase::sensorCommunicationProblemSignal, m_dataSender,
                &ES_dataSender::sensorCommunicationProblem);
        connect(first, &ES_transceiverBase::sensorCommunicationFixedSignal, m_dataSender,
                &ES_dataSender::sensorCommunicationFixed);
    }
    connect(option_setup, &ESOptionsSetup::AutoFunctionsChanged, this, &TkaSystem::autoFunctionsChanged);
    // Echo images go to the binary transmission controller; enterStandby removes this connection
    // and leaveStandby restores it through the same function.
    connectEchoImages();
    connect(m_dataSender, &ES_dataSender::calculatedDepths, SerializationController::instance(),
            &SerializationController::captureDepths);
    connect(m_dataSender, &ES_dataSender::depthLost, SerializationController::instance(),
            &SerializationController::captureLostDepth);
    connect(test_screen, &ESTestScreenSetup::ScopeScreenOpenChanged, m_dataSender, &ES_dataSender::changeDataLogging);

    // Power, TVG, range, blanking and position of both channels are bound here; the remaining
    // settings are bound further down, after history logging, printing and failure reporting are
    // set up.
    bindFirstTransducerSettings(transducer(1), 1);
    bindFirstTransducerSettings(transducer(2), 2);
    connect(ListOfSfisOnNetwork::instance(), &ListOfSfisOnNetwork::newDisplayConnected, this,
            &TkaSystem::newDisplayConnectedSlot, Qt::UniqueConnection);
    setupHistoryLogging();
    // Must run before reportFailuresToDisplay, which connects to the printing controller and the
    // printable echogram created here.
    setupPrinting();
    reportFailuresToDisplay();
    bindRemainingTransducerSettings(transducer(1), 1);
    bindRemainingTransducerSettings(transducer(2), 2);
    // The deep and shallow switching ranges keep each other ordered, each handler moving the other
    // one.
    connect(option_setup, &ESOptionsSetup::SwitchToDeepWaterTransAtRangeChanged, this,
            &TkaSystem::deepWaterRangeChanged);
    connect(option_setup, &ESOptionsSetup::SwitchToShallowWaterTransAtRangeChanged, this,
            &TkaSystem::shallowWaterRangeChanged);
}

void TkaSystem::connectEchoImages()
{
    // UniqueConnection lets leaveStandby call this again without forwarding each echo image twice.
    connect(m_dataSender, &ES_dataSender::sendingEchoBufferData, m_udpController->binaryTransmissionController(),
            &BinaryTransmissionController::packBinaryMessageForSending, Qt::UniqueConnection);
}

void TkaSystem::bindFirstTransducerSettings(EsTransducerSetup* setup, int n)
{
    // Each lambda captures the channel number n, so the same handlers serve both transducers.
    connect(setup, &EsTransducerSetup::PowerPercentageChanged, this,
            [this, n](int v) { transducerPowerPercentageChanged(v, n); });
    connect(setup, &EsTransducerSetup::TvgPercentageChanged, this,
            [this, n](int v) { transducerTvgPercentageChanged(v, n); });
    // The sampling resolution is recomputed first and the starting position then reads it; the
    // other order would use the old resolution.
    connect(setup, &EsTransducerSetup::RangeChanged, this, [this, n](int v) {
        transducerRangeChanged(v, n);
        updateSensorStartingPosition(n);
    });
    // The new blanking value itself is ignored; updateSensorStartingPosition reads it back from
    // the setup.
    connect(setup, &EsTransducerSetup::BlankingDistanceInCmChanged, this,
            [this, n](int) { updateSensorStartingPosition(n); });
    connect(setup, &EsTransducerSetup::PositionChanged, this, [this, n](int v) { transducerPositionChanged(n, v); });
}

void TkaSystem::bindRemainingTransducerSettings(EsTransducerSetup* setup, int n)
{
    connect(setup, &EsTransducerSetup::SensorSamplingResolutionChanged, this,
            [this, n](int v) { transducerSamplingResolutionChanged_ChangeValidatorOnly(v, n); });
    connect(setup, &EsTransducerSetup::PartNumberChanged, this, [this, n](int v) { transducerPartNoChanged(v, n); });
    connect(setup, &EsTransducerSetup::MaxRangeChanged, this, [this, n](int v) { transducerMaxRangeChanged(v, n); });
    connect(setup, &EsTransducerSetup::SensorFrequencyChanged, this,
            [this, n](int v) { transducerFrequencyChanged(v, n); });
    // Low and high frequency changes share one handler, which reads both values back from the
    // setup.
    connect(setup, &EsTransducerSetup::SensorFrequencyLowChanged, this,
            [this, n](int v) { transducer_Low_or_High_FrequencyChanged(v, n); });
    connect(setup, &EsTransducerSetup::SensorFrequencyHighChanged, this,
            [this, n](int v) { transducer_Low_or_High_FrequencyChanged(v, n); });
    connect(setup, &EsTransducerSetup::MaxPowerPercentageChanged, this,
            [this, n](int v) { transducerMaxPowerPercentageChanged(v, n); });
}

void TkaSystem::setupPrinting()
{
    ESKX40Setup* kx40 = setupRoot()->getKX40Setup();
    m_printableEchogramContainer = new PrintableEchogramWidgetContainer(this);
    // Channel and echo/marks choices go straight to the container through string-based
    // connections, which are matched only at run time.
    connect(kx40, SIGNAL(PrintChannelChanged(int)), m_printableEchogramContainer, SLOT(setPrintingChannel(int)));
    connect(kx40, SIGNAL(PrintEchoMarksChanged(int)), m_printableEchogramContainer, SLOT(setPrintingEchoOrMarks(int)));
    qDebug() << " !!!! create PdfPrintingController_TKA100 object";
    m_printingController = new PdfPrintingController_TKA100(this);
    connect(m_printableEchogramContainer, &PrintableEchogramWidgetContainer::fileForPrinting, m_printingController,
            &PdfPrintingController_TKA100::printFile);
    connect(kx40, SIGNAL(PrintingOnOffChanged(int)), m_printingController, SLOT(setPrintingOnOff(int)));
    // Every finished file goes to logging after the printer has taken its
    // copy: logging keeps it on the device if asked and then deletes it, so
    // printed files do not pile up in the temporary folders.
    if (m_fileLogging && m_fileLogging->pdfLogger()) {
        connect(m_printableEchogramContainer, &PrintableEchogramWidgetContainer::fileForPrinting,
                m_fileLogging->pdfLogger(), &PdfFileLogger::logFile);
        connect(m_printableEchogramContainer, &PrintableEchogramWidgetContainer::fileForLogging,
                m_fileLogging->pdfLogger(), &PdfFileLogger::logFile);
    }
}

// A named setup set or a printed echogram that did not get where it was sent
// is told to the officer on the display.
void TkaSystem::reportFailuresToDisplay()
{
    // Each failure kind is handed to ESOtherSettings::reportFailure.
    ESOtherSettings* other = setupRoot()->getOtherSettings();
    const auto report = [other](ESOtherSettings::Failure failure) { other->reportFailure(failure); };
    // Save and restore failures are connected only when file logging has a setup file controller;
    // a successful save or restore reports nothing.
    if (SetupFileController* sets = m_fileLogging ? m_fileLogging->setupFileController() : nullptr) {
        connect(sets, &SetupFileController::setupSaved, this, [report](const QString&, bool ok) {
            if (!ok)
                report(ESOtherSettings::SetupSaveFailed);
        });
        connect(sets, &SetupFileController::setupRestored, this, [report](const QString&, bool ok) {
            if (!ok)
                report(ESOtherSettings::SetupRestoreFailed);
        });
    }
    // These two connections dereference the printing controller and the container, so
    // setupPrinting has to have run first.
    connect(m_printingController, &PdfPrintingController_TKA100::fileNotHandedOff, this,
            [report] { report(ESOtherSettings::PrintHandOffFailed); });
    connect(m_printableEchogramContainer->printableEchogram(), &PrintableEchogramWidget::fileWriteFailed, this,
            [report] { report(ESOtherSettings::PrintFileWriteFailed); });
}

void TkaSystem::setupFileLogging()
{
    ESHistorySetup* history = setupRoot()->getHistorySetup();
    // File logging works on the hardware's storage device controller and takes the history
    // settings.
    m_fileLogging = new ESFileLogging(m_hardware->storageDeviceController(), history, this);
    EchosounderDataLogger* raw_logger = m_fileLogging->rawEchoDataLogger();
    if (raw_logger) {
        // Direct: the record's header reads the navigation data here, on the main thread.
        connect(ESDataClass::instance()->getChannels_data(), &MultipleES_TransducersBuffer::sendDataToLogger,
                raw_logger, &EchosounderDataLogger::receivedDataForLogging, Qt::DirectConnection);
        connect(setupRoot()->getDiagnosticsSetup(), &ESDiagnosticsSetup::FileLoggingImportanceChanged, raw_logger,
                &EchosounderDataLogger::fileImportanceChanged);
        // 0 means on (kOn); the start or stop is posted to the logger through CrossThreadCall
        // instead of being called here, and the connection's context is m_fileLogging.
        connect(history, &ESHistorySetup::RawDataLoggingChanged, m_fileLogging, [raw_logger](int value) {
            const bool on = value == 0;
            CrossThreadCall::post(raw_logger, [raw_logger, on] { raw_logger->startStopLogging(on); });
        });
    }
    // Available logging hours arrive per device and become the day counts in
    // updateLoggingDevicesMemoryInfo.
    connect(m_fileLogging, &ESFileLogging::hoursAvailableForLogging, this, &TkaSystem::updateLoggingDevicesMemoryInfo);
}

void TkaSystem::setupHistoryLogging()
{
    // Without file logging, history logging is created with a null device controller.
    m_historyLoggerContainer = HistoryLoggerContainer::createFromSettings(
        m_fileLogging ? m_fileLogging->loggingDeviceController() : nullptr, this);
}

void TkaSystem::setupSystemAlerts(SystemAlertsType type)
{
    // A new alerts object is made on each call; its alert marks reach the display with the
    // serialization controller's one-second delay.
    m_alerts = new JunctionBoxSystemAlerts(this);
    m_alerts->setupSystemAlerts(type);
    // A change of alert group calls changeAlertGroup through a string-based connection.
    connect(setupRoot()->getAlertSetup(), SIGNAL(AlertGroupChanged(int)), this, SLOT(changeAlertGroup()));
    connect(m_alerts, &JunctionBoxSystemAlerts::alertMark, SerializationController::instance(),
            &SerializationController::sendMarkWithOneSecondDelay);
}

void TkaSystem::startSystemSpecific_BeforeEmittingSetups()
{
    ESDiagnosticsSetup* diagnostics = setupRoot()->getDiagnosticsSetup();
    // Depth simulation is switched off before the stored settings are replayed.
    diagnostics->setSimulateDepth(0);
}

void TkaSystem::startSystemSpecific_AfterEmittingSetups()
{
    // From here on a part number change applies the model's defaults (see
    // transducerPartNoChanged); the flag is set before anything below can change a part number.
    m_settingsReplayed = true;
    ESTestScreenSetup* test_screen = testScreen();
    // Connected only after the replay, so values emitted during the replay do not reach these
    // handlers.
    connect(test_screen, &ESTestScreenSetup::ResetCounterChanged, this, &TkaSystem::resetOfTransceiverRebootCounter);
    connect(test_screen, &ESTestScreenSetup::UpdateTransceiverRebootInfoChanged, this,
            &TkaSystem::updateTranceiverRebootInfo);
    if (m_mainWindow)
        m_mainWindow->setWindowState(Qt::WindowMinimized);
    // Transceiver info, transducer parameters and ping connections are set up in this order, with
    // the replayed settings in place.
    m_transducerSetupAdapter->getTransceiverInfo();
    m_transducerSetupAdapter->setTransducerParameters();
    m_transducerSetupAdapter->initializePingSetupConnections();
    for (int n = 1; n <= 2; ++n) {
        EsTransducerSetup* setup = transducer(n);
        // Blanking is restored from the user's value before the handler below is connected, so
        // this restore is not taken as a user change.
        setup->setBlankingDistanceInCm(setup->getUserSetBlankingDistance());
        connect(setup, &EsTransducerSetup::BlankingDistanceInCmChanged, this,
                [this, n](int v) { transducerUserBlankingDistanceChanged(v, n); });
    }
    // Auto functions start 10 s later and only when the container exists; the single shot is tied
    // to that object.
    if (ESAutoFunctions* auto_functions = ESDataClass::instance()->getAutoFunctionsContainer())
        QTimer::singleShot(kAutoFunctionsDelayMs, auto_functions, SLOT(init()));
}

void TkaSystem::setCurrentUtcDateTime(const QString& date_time)
{
    CentralBaseClass::setCurrentUtcDateTime(date_time);
    // After the base class has taken the new time, the history logger gets the count of date/time
    // receptions.
    if (m_historyLoggerContainer)
        m_historyLoggerContainer->setTimeReceivedCounter(setupRoot()->getOtherSettings()->getDateTimeReceivedCounter());
}

void TkaSystem::newDisplayConnectedSlot(QString)
{
    // Every pairing request connects: anyone on the ship's network may ask.
    static ThrottledLog log;
    log.write(QStringLiteral("new connected"));
    ESOtherSettings* other = setupRoot()->getOtherSettings();
    // Each connected display adds one to the counter, which is then sent.
    other->setTKA100WindowsConnectedCounter(other->getTKA100WindowsConnectedCounter() + 1);
    other->serializeSingleProperty(QStringLiteral("TKA100WindowsConnectedCounter"));
}

// Transducer settings.

int TkaSystem::outputPowerFor(int percentage, int power_at_100, const QString& hardware_version)
{
    int base = power_at_100;
    // Versions are compared as the texts they are. A transceiver that has not
    // told its version counts as old hardware: the lower power is the safe side.
    const bool known = !hardware_version.isEmpty() && hardware_version != QLatin1String("Unknown");
    if (known && QString::compare(hardware_version, QStringLiteral("HPX220F"), Qt::CaseInsensitive) > 0) {
        base = static_cast<int>(base * 1.5);
        qDebug() << "New Hardware, power at 100%: " << base;
    } else {
        qDebug() << "Old Hardware, power at 100%: " << base;
    }
    // Full power is the top of the transceiver's scale.
    if (percentage == 100)
        return 40000;
    // With a known version sorting after "HPX220F", a power_at_100 of 20000 gives base 30000 and
    // 50 % gives 15000; integer division drops any remainder.
    return base * percentage / 100;
}

void TkaSystem::transducerPowerPercentageChanged(int percentage, int n)
{
    EsTransducerSetup* setup = transducer(n);
    const QString hardware = options()->getTranscieverHardwareVersion();
    qDebug() << "Hardware vers: " << hardware;
    int p = percentage;
    // The request is capped at the maximum percentage and the capped value written back and used
    // for the output power: maximum 80 with a request of 90 gives 80.
    if (setup->getMaxPowerPercentage() < percentage) {
        p = setup->getMaxPowerPercentage();
        setup->setPowerPercentage(p);
    }
    setup->setSensorOutputPower(outputPowerFor(p, options()->getPowerAt100Percent(), hardware));
}

void TkaSystem::transducerTvgPercentageChanged(int percentage, int n)
{
    // TVG value is the percentage of the TVG at 100 %: 50 % of 40 gives 20.
    const float value = static_cast<float>(percentage) * static_cast<float>(options()->getTvgAt100Percent()) / 100.0f;
    transducer(n)->setTvgValue(static_cast<double>(value));
}

void TkaSystem::transducerRangeChanged(int range_index, int n)
{
    EsTransducerSetup* setup = transducer(n);
    // The metres an index stands for depend on the current depth unit.
    const float metres = RangeValueFromEnumCalculator::instance()->getValueInMeters(range_index, depthUnit());
    // At least one sample, so the division below never divides by zero.
    const int samples = qMax(1, setup->getSensorSampleNumber());
    // Centimetres per sample, rounded up so the samples still cover the whole range: 100 m over
    // 3000 samples is 3.33, stored as 4.
    const float resolution = std::ceil(metres * 100.0f / static_cast<float>(samples));
    setup->setSensorSamplingResolution(static_cast<int>(resolution));
}

void TkaSystem::updateSensorStartingPosition(int n)
{
    EsTransducerSetup* setup = transducer(n);
    // A resolution of 0 would divide by zero; the setting's range starts at 1.
    const int resolution = qMax(1, setup->getSensorSamplingResolution());
    // Integer division: 150 cm of blanking at 4 cm per sample starts at sample 37.
    setup->setSensorStartingPosition(setup->getBlankingDistanceInCm() / resolution);
}

void TkaSystem::transducerSamplingResolutionChanged_ChangeValidatorOnly(int resolution, int n)
{
    EsTransducerSetup* setup = transducer(n);
    // Blanking may span at most 700 samples: at 2 cm per sample a blanking of 1500 cm is cut to
    // 1400; a shorter blanking is kept.
    const int limit = resolution * 700;
    if (limit < setup->getBlankingDistanceInCm())
        setup->setBlankingDistanceInCm(limit);
}

void TkaSystem::transducerUserBlankingDistanceChanged(int distance, int n)
{
    EsTransducerSetup* setup = transducer(n);
    // An unchanged value returns early and nothing is sent.
    if (distance == setup->getUserSetBlankingDistance())
        return;
    // After the replay any blanking change, including the clamp and the model defaults in this
    // class, is stored as the user's value.
    setAndSend(setup, &EsTransducerSetup::setUserSetBlankingDistance, distance, "UserSetBlankingDistance");
}

void TkaSystem::transducerPositionChanged(int n, int position)
{
    static const QStringList texts = {QStringLiteral("FWD"), QStringLiteral("AFT"), QStringLiteral("PORT"),
                                      QStringLiteral("STRB")};
    // Positions 0..3 map to the four texts; any other index yields an empty text, as QList::value
    // returns a default-constructed value out of range.
    SerializationController::instance()->setTransducerPosition(n, texts.value(position));
}

void TkaSystem::transducerPartNoChanged(int part_number, int n)
{
    // The replay at start-up brings the stored part number, whose defaults
    // are already in the stored settings; applying them again would undo the
    // installer's limits (maximum range, power, low-frequency range).
    if (!m_settingsReplayed)
        return;
    EsTransducerSetup* setup = transducer(n);
    // Read before low and high change, to decide below whether the current frequency can stay.
    const int saved = setup->getSensorFrequency();
    const PartDefaults defaults = partDefaults(part_number);
    setAndSend(setup, &EsTransducerSetup::setSensorFrequencyLow, defaults.low, "SensorFrequencyLow");
    setAndSend(setup, &EsTransducerSetup::setSensorFrequencyHigh, defaults.high, "SensorFrequencyHigh");
    // A frequency that is neither new choice becomes the low one: part 5 gives low 1 and high 0,
    // so a saved 2 becomes 1 while 0 or 1 is kept.
    if (saved != defaults.low && saved != defaults.high)
        setAndSend(setup, &EsTransducerSetup::setSensorFrequency, defaults.low, "SensorFrequency");
    // With auto functions off the saved frequency is written back when it is one of the two
    // choices, and the frequency is sent either way.
    if (options()->getAutoFunctions() == kOff) {
        if (saved == defaults.low || saved == defaults.high)
            setup->setSensorFrequency(saved);
        setup->serializeSingleProperty(QStringLiteral("SensorFrequency"));
    }
    // The model's maximum-range enum is converted to the MaxRange index before it is stored.
    setAndSend(setup, &EsTransducerSetup::setMaxRange,
               RangeValueFromEnumCalculator::getMaxRangeIndex_FromMaxRangeEnum(defaults.rangeIndex), "MaxRange");
    // The low-frequency switching range is lowered to the model's limit when above it, never
    // raised.
    if (defaults.lowFrequencyLimit < setup->getSwitchToLowFreqBelowRange())
        setAndSend(setup, &EsTransducerSetup::setSwitchToLowFreqBelowRange, defaults.lowFrequencyLimit,
                   "SwitchToLowFreqBelowRange");
    // Maximum power returns to 100 % and blanking to the model's value.
    setAndSend(setup, &EsTransducerSetup::setMaxPowerPercentage, 100, "MaxPowerPercentage");
    setAndSend(setup, &EsTransducerSetup::setBlankingDistanceInCm, defaults.blankingCm, "BlankingDistanceInCm");
}

void TkaSystem::transducerFrequencyChanged(int frequency, int n)
{
    EsTransducerSetup* setup = transducer(n);
    // Only part 5 ties blanking to the frequency: 0 gives 100 cm, 1 gives 150 cm, other values
    // leave it.
    if (setup->getPartNumber() == 5) {
        if (frequency == 0)
            setAndSend(setup, &EsTransducerSetup::setBlankingDistanceInCm, 100, "BlankingDistanceInCm");
        else if (frequency == 1)
            setAndSend(setup, &EsTransducerSetup::setBlankingDistanceInCm, 150, "BlankingDistanceInCm");
    }
    // Frequency 0 is sent as code 3, 1 as code 2, anything else as 0.
    const int code = frequency == 0 ? 3 : (frequency == 1 ? 2 : 0);
    SerializationController::instance()->setTransducerFrequency(n, code);
    setup->serializeSingleProperty(QStringLiteral("SensorFrequency"));
}

void TkaSystem::transducer_Low_or_High_FrequencyChanged(int frequency, int n)
{
    EsTransducerSetup* setup = transducer(n);
    const int low = setup->getSensorFrequencyLow();
    const int high = setup->getSensorFrequencyHigh();
    const int current = setup->getSensorFrequency();
    // With auto functions off, a current frequency that matches neither choice takes the value
    // that just changed.
    if (options()->getAutoFunctions() == kOff && current != low && current != high)
        setAndSend(setup, &EsTransducerSetup::setSensorFrequency, frequency, "SensorFrequency");
    // When both choices are equal, the high-frequency minimum SNR copies the low one.
    if (low == high)
        setAndSend(setup, &EsTransducerSetup::setHighFreqMinSnr, setup->getLowFreqMinSnr(), "HighFreqMinSnr");
    setup->serializeSingleProperty(QStringLiteral("SensorFrequencyLow"));
    setup->serializeSingleProperty(QStringLiteral("SensorFrequencyHigh"));
}

void TkaSystem::transducerMaxRangeChanged(int max_range_index, int n)
{
    EsTransducerSetup* setup = transducer(n);
    // The index is turned into a range enum so it can be compared with the current range.
    const int range = RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(max_range_index);
    // Only a range above the new maximum is lowered: maximum 15 with range 18 gives 15, while
    // range 10 stays.
    if (range >= setup->getRange())
        return;
    setup->setRange(range);
    setup->serializeSingleProperty(QStringLiteral("Range"));
}

void TkaSystem::transducerMaxPowerPercentageChanged(int percentage, int n)
{
    EsTransducerSetup* setup = transducer(n);
    // Same rule for power: a current percentage above the new maximum is lowered to it.
    if (percentage >= setup->getPowerPercentage())
        return;
    setup->setPowerPercentage(percentage);
    setup->serializeSingleProperty(QStringLiteral("PowerPercentage"));
}

void TkaSystem::autoFunctionsChanged(int value)
{
    // Only switching on does anything: pulse width auto is switched on as well and the options are
    // written to file.
    if (value != kOn)
        return;
    ESOptionsSetup* option_setup = options();
    setAndSend(option_setup, &ESOptionsSetup::setPulseWidthAutoFunction, kOn, "PulseWidthAutoFunction");
    option_setup->writeToFile();
}

void TkaSystem::deepWaterRangeChanged(int value)
{
    ESOptionsSetup* option_setup = options();
    const int shallow = option_setup->getSwitchToShallowWaterTransAtRange();
    // Nothing to do while the shallow range is already below the new deep range.
    if (shallow < value)
        return;
    // The deep switching range stays above the shallow one, within the list.
    const int last = kLastSwitchingRangeIndex;
    // Otherwise deep goes one above shallow: shallow 5 with deep set to 4 gives deep 6. With
    // shallow at the last index 12 there is no room, so shallow drops to 11 and deep becomes 12.
    if (shallow + 1 > last) {
        setAndSend(option_setup, &ESOptionsSetup::setSwitchToShallowWaterTransAtRange, last - 1,
                   "SwitchToShallowWaterTransAtRange");
        setAndSend(option_setup, &ESOptionsSetup::setSwitchToDeepWaterTransAtRange, last,
                   "SwitchToDeepWaterTransAtRange");
        return;
    }
    setAndSend(option_setup, &ESOptionsSetup::setSwitchToDeepWaterTransAtRange, shallow + 1,
               "SwitchToDeepWaterTransAtRange");
}

void TkaSystem::shallowWaterRangeChanged(int value)
{
    ESOptionsSetup* option_setup = options();
    const int deep = option_setup->getSwitchToDeepWaterTransAtRange();
    // Nothing to do while shallow is below deep.
    if (value < deep)
        return;
    // Otherwise shallow goes one below deep: deep 6 with shallow set to 7 gives shallow 5. With
    // deep at 0, deep becomes 1 and shallow 0.
    if (deep - 1 < 0) {
        setAndSend(option_setup, &ESOptionsSetup::setSwitchToDeepWaterTransAtRange, 1,
                   "SwitchToDeepWaterTransAtRange");
        setAndSend(option_setup, &ESOptionsSetup::setSwitchToShallowWaterTransAtRange, 0,
                   "SwitchToShallowWaterTransAtRange");
        return;
    }
    setAndSend(option_setup, &ESOptionsSetup::setSwitchToShallowWaterTransAtRange, deep - 1,
               "SwitchToShallowWaterTransAtRange");
}

void TkaSystem::updateRangesAfterUnitChange()
{
    // Writes each range back unchanged after a depth unit change, since the metres an index stands
    // for depend on the unit.
    transducer(1)->setRange(transducer(1)->getRange());
    transducer(2)->setRange(transducer(2)->getRange());
}

// Standby, commands and reports.

void TkaSystem::systemOperationModeChanged(int mode)
{
    CentralBaseClass::systemOperationModeChanged(mode);
    if (mode == kStandby)
        enterStandby();
    else
        leaveStandby();
    // Recorded after entering or leaving, so enterStandby sees the mode from before this change;
    // every mode other than standby is stored as 0.
    m_lastOperationMode = mode == kStandby ? kStandby : 0;
}

void TkaSystem::enterStandby()
{
    // Echo images stop going out in standby; leaveStandby reconnects them.
    disconnect(m_dataSender, &ES_dataSender::sendingEchoBufferData, m_udpController->binaryTransmissionController(),
               &BinaryTransmissionController::packBinaryMessageForSending);
    ESTestScreenSetup* test_screen = testScreen();
    const int c1 = test_screen->getCh1PingingOn();
    const int c2 = test_screen->getCh2PingingOn();
    if (m_lastOperationMode == 0) {
        // Going into standby: remember which channel pinged, then stop them.
        if (c1 == kOn) {
            test_screen->setCh1PingingOnBeforeStandby(kOff);
            test_screen->setCh1PingingOn(kOff);
        }
        if (c2 == kOn) {
            test_screen->setCh2PingingOnBeforeStandby(kOff);
            test_screen->setCh2PingingOn(kOff);
        }
        // c1 and c2 were read before the stops above, so the remembered states are the pinging
        // states at entry.
        test_screen->setCh1PingingOnBeforeStandby(c1);
        test_screen->setCh2PingingOnBeforeStandby(c2);
        return;
    }
    // Already in standby (a repeated emission, or a start in standby): what
    // was remembered stays; a channel still pinging is stopped and remembered.
    if (c1 == kOn) {
        test_screen->setCh1PingingOnBeforeStandby(kOn);
        test_screen->setCh1PingingOn(kOff);
    }
    if (c2 == kOn) {
        test_screen->setCh2PingingOnBeforeStandby(kOn);
        test_screen->setCh2PingingOn(kOff);
    }
}

void TkaSystem::leaveStandby()
{
    // Reconnects echo image forwarding; UniqueConnection prevents a duplicate.
    connectEchoImages();
    ESTestScreenSetup* test_screen = testScreen();
    // Each channel goes back to its remembered pinging state only if it differs, and that change
    // is sent.
    if (test_screen->getCh1PingingOnBeforeStandby() != test_screen->getCh1PingingOn())
        setAndSend(test_screen, &ESTestScreenSetup::setCh1PingingOn, test_screen->getCh1PingingOnBeforeStandby(),
                   "Ch1PingingOn");
    if (test_screen->getCh2PingingOnBeforeStandby() != test_screen->getCh2PingingOn())
        setAndSend(test_screen, &ESTestScreenSetup::setCh2PingingOn, test_screen->getCh2PingingOnBeforeStandby(),
                   "Ch2PingingOn");
}

void TkaSystem::epvCommandReceived(int command_id, QString value)
{
    ESKX40Setup* kx40 = setupRoot()->getKX40Setup();
    ESTestScreenSetup* test_screen = testScreen();
    ESOptionsSetup* option_setup = options();
    switch (command_id) {
    case 2: {
        // Command 2 sets the normal/standby mode; the mode is sent back even when it did not
        // change.
        const int mode = value.toInt();
        if (mode != kx40->getSystemInNormalOrStandbyMode())
            kx40->setSystemInNormalOrStandbyMode(mode);
        kx40->serializeSingleProperty(QStringLiteral("SystemInNormalOrStandbyMode"));
        break;
    }
    case 2003: {
        // Gain steps on the transducer of the page shown: page 1 is transducer 2, any other page
        // transducer 1.
        EsTransducerSetup* setup = test_screen->getActivePageOnScreen() == 1 ? transducer(2) : transducer(1);
        setup->setCombinedGain(steppedIndex(setup->getCombinedGain(), value, kLastGainIndex));
        setup->serializeSingleProperty(QStringLiteral("CombinedGain"));
        break;
    }
    case 2004: {
        // Stepping stays within the installer's maximum range of each transducer.
        const auto highest = [](int n) {
            return qMin(kLastSteppedRangeIndex,
                        RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(transducer(n)->getMaxRange()));
        };
        const int last = highest(1);
        // Both transducers get the step of transducer 1's range, each capped at its own highest
        // index: with highest 20 and range 22, the range is first cut to 20, stepping up gives 21,
        // which wraps to 0.
        const int range = steppedIndex(qMin(transducer(1)->getRange(), last), value, last);
        for (int n = 1; n <= 2; ++n) {
            transducer(n)->setRange(qMin(range, highest(n)));
            transducer(n)->serializeSingleProperty(QStringLiteral("Range"));
        }
        break;
    }
    case 2005: {
        // "0" and "1" give speeds 0 and 1, anything else -1.
        const int speed = value == QLatin1String("0") ? 0 : (value == QLatin1String("1") ? 1 : -1);
        {
            // The test screen's signals are blocked only while the speed is set, so local
            // listeners do not react; the value is still sent afterwards.
            const QSignalBlocker quiet(test_screen);
            test_screen->setChangePicSpeedOnScreen(speed);
        }
        test_screen->serializeSingleProperty(QStringLiteral("ChangePicSpeedOnScreen"));
        break;
    }
    case 2006:
        // "1" sets kOn (0) and "0" sets kOff (1); any other value leaves auto functions as they
        // are, and the setting is sent regardless.
        if (value == QLatin1String("1"))
            option_setup->setAutoFunctions(kOn);
        else if (value == QLatin1String("0"))
            option_setup->setAutoFunctions(kOff);
        option_setup->serializeSingleProperty(QStringLiteral("AutoFunctions"));
        break;
    case 2007: {
        // "0" selects page 1, "1" page 2, anything else -1.
        const int page = value == QLatin1String("0") ? 1 : (value == QLatin1String("1") ? 2 : -1);
        setAndSend(test_screen, &ESTestScreenSetup::setChangePageOnScreen, page, "ChangePageOnScreen");
        break;
    }
    // Unknown commands are ignored.
    default:
        break;
    }
}

void TkaSystem::adjustTKA100FirmwareVersionFormat(QString& fw_version)
{
    // Only six-character texts with '0' at positions 0, 2 and 4 are reformatted: "010203" becomes
    // "1.2.3". Anything else stays as received and is logged.
    if (fw_version.size() == 6 && fw_version.at(0) == QLatin1Char('0') && fw_version.at(2) == QLatin1Char('0')
        && fw_version.at(4) == QLatin1Char('0')) {
        fw_version = QString(fw_version.at(1)) + QLatin1Char('.') + fw_version.at(3) + QLatin1Char('.') + fw_version.at(5);
        return;
    }
    qDebug().noquote() << "Unexpected format of sensor firmware version: " + fw_version;
}

void TkaSystem::statusOfTranscieverReceived(QString hw_version, QString fw_version, QString comm_protocol_version)
{
    const QString unknown = QStringLiteral("Unknown");
    // A value of "0" is stored as "Unknown", which outputPowerFor treats as old hardware.
    if (hw_version == QLatin1String("0"))
        hw_version = unknown;
    if (fw_version == QLatin1String("0"))
        fw_version = unknown;
    if (comm_protocol_version == QLatin1String("0"))
        comm_protocol_version = unknown;
    ESOptionsSetup* option_setup = options();
    option_setup->setTranscieverHardwareVersion(hw_version);
    adjustTKA100FirmwareVersionFormat(fw_version);
    option_setup->setTranscieverFirmwareVersion(fw_version);
    option_setup->setTranscieverCommunicationProtocolVersion(comm_protocol_version);
    option_setup->serializeSingleProperty(QStringLiteral("TranscieverHardwareVersion"));
    option_setup->serializeSingleProperty(QStringLiteral("TranscieverFirmwareVersion"));
    option_setup->serializeSingleProperty(QStringLiteral("TranscieverCommunicationProtocolVersion"));
    option_setup->writeToFile();
}

void TkaSystem::transceiverSerialNumberRecieved(int serial_number_part, QString serial_number)
{
    // The serial number arrives in two parts: part 0 is the first, any other number the second.
    // Each arrival stores and sends both joined by '-', so until the other part arrives that side
    // is empty.
    if (serial_number_part == 0)
        m_serialNumberFirstPart = serial_number;
    else
        m_serialNumberSecondPart = serial_number;
    ESOptionsSetup* option_setup = options();
    setAndSend(option_setup, &ESOptionsSetup::setTransceiverSerialNumber,
               m_serialNumberFirstPart + QLatin1Char('-') + m_serialNumberSecondPart, "TransceiverSerialNumber");
    option_setup->writeToFile();
}

void TkaSystem::resetOfTransceiverRebootCounter()
{
    ESTestScreenSetup* test_screen = testScreen();
    test_screen->setTransceiverRebootCounter(0);
    // The reset time is written in kDateTimeFormat, which updateTranceiverRebootInfo parses back.
    test_screen->setCounterResetDateTime(ApplicationDateTime::currentDateTime_LocPreffered().toString(kDateTimeFormat));
    test_screen->writeToFile();
    test_screen->serializeSingleProperty(QStringLiteral("TransceiverRebootCounter"));
    test_screen->serializeSingleProperty(QStringLiteral("CounterResetDateTime"));
    // Emitting this makes updateTranceiverRebootInfo recompute the hours, the fresh reset time
    // giving about 0.
    emit test_screen->UpdateTransceiverRebootInfoChanged(test_screen->getUpdateTransceiverRebootInfo());
}

void TkaSystem::updateTranceiverRebootInfo()
{
    ESTestScreenSetup* test_screen = testScreen();
    const QDateTime now = ApplicationDateTime::currentDateTime_LocPreffered();
    // A time never recorded (still the factory text, a fixed date long past)
    // keeps the "unknown" value of the setting.
    const auto hoursSince = [&now, test_screen](const QString& text, const char* name) {
        const QMetaObject* meta = test_screen->metaObject();
        // The factory default is found through the class info entry of the same name; without such
        // an entry only the date parse decides.
        const int info = meta->indexOfClassInfo(name);
        if (info >= 0 && text == PropertyDefinition::factoryDefaultValue(QString::fromUtf8(meta->classInfo(info).value())))
            return -1.0;
        const QDateTime then = QDateTime::fromString(text, kDateTimeFormat);
        // The parsed time takes now's time spec so both sides are compared alike: 90 minutes
        // earlier gives 5400 s, or 1.5 hours. An unparsable text gives -1.
        return then.isValid() ? QDateTime(then.date(), then.time(), now.timeSpec()).secsTo(now) / 3600.0 : -1.0;
    };
    test_screen->setHoursSinceCounterReset(hoursSince(test_screen->getCounterResetDateTime(), "CounterResetDateTime"));
    test_screen->setHoursSinceTransceiverReboot(
        hoursSince(test_screen->getTransceiverRebootDateTime(), "TransceiverRebootDateTime"));
    test_screen->serializeSingleProperty(QStringLiteral("HoursSinceCounterReset"));
    test_screen->serializeSingleProperty(QStringLiteral("HoursSinceTransceiverReboot"));
}

void TkaSystem::updateLoggingDevicesMemoryInfo(QMap<enum_LogToDevice, qint64> hours_available)
{
    const auto text = [&hours_available](enum_LogToDevice device) {
        // A device missing from the map counts as 0 hours and shows as "0 days".
        const qint64 hours = hours_available.value(device, 0);
        // Negative hours show as "N/A"; otherwise whole days by integer division, so 50 hours
        // gives "2 days".
        return hours < 0 ? QStringLiteral("N/A") : QString::number(hours / 24) + QStringLiteral(" days");
    };
    ESKX40Setup* kx40 = setupRoot()->getKX40Setup();
    kx40->setInternalLoggingSpace(text(LogToDevice_Internal));
    kx40->setUsbLoggingSpace(text(LogToDevice_USB));
    kx40->setSdLoggingSpace(text(LogToDevice_SD));
    kx40->serializeSingleProperty(QStringLiteral("InternalLoggingSpace"));
    kx40->serializeSingleProperty(QStringLiteral("UsbLoggingSpace"));
    kx40->serializeSingleProperty(QStringLiteral("SdLoggingSpace"));
}

void TkaSystem::setVoltagesDataForDisplay()
{
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
    ES_VoltageMonitor* monitor = m_voltageMonitor;
    // Runtime property names with the monitor value each one takes; the Jb values come from the
    // same board readings as the Cu values.
    const QList<QPair<const char*, double>> values = {
        {"Cu3V3", monitor->CU_3V3()},
        {"Cu5V", monitor->CU_5V()},
        {"Cu24V", monitor->CU_24V()},
        {"Jb3V3", monitor->JB_3V3()},
        {"Jb5V", monitor->JB_5V()},
        {"Jb24V", monitor->JB_24V()},
        {"Transceiver5V", monitor->TKA100_5V()},
        {"TransceiverPowerSupply", monitor->TKA100_PowSupply()},
        {"Transceiver30V", monitor->TKA100_30V()},
        {"TransceiverDCTransmit", monitor->TKA100_TransmitDCvoltage()},
    };
    for (const auto& entry : values) {
        const QString name = QString::fromLatin1(entry.first);
        // Each property is marked valid before its value is set, using the name as text for the
        // validity and as the raw name for setProperty.
        runtime->setPropertyValid(name, true);
        runtime->setProperty(entry.first, entry.second);
    }
}
