/*
 * System-specific layer over CentralBaseClass for the display. It wires the setup tree, the main
 * BaseScreen and the echo data buffers together, and turns the junction box's commands into screen
 * actions. It also decides which alerts sound the buzzer and keeps the choices offered in the
 * transducer and options setups consistent with each other. constructCentralBaseClass runs the
 * base construction, then connects setup change signals to the rule methods. Screen methods fetch
 * the screen through baseScreen() on every call and do nothing without one. Rule methods look up
 * enum and validator objects by property and object name and skip any lookup that returns null.
 */
#include "tkasystem.h"

#include "alerts/alertenums.h"
#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/valuepropertyinfo.h"
#include "binding/setuppropertyinfo.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "hardware/hardware.h"
#include "logging/historyloggercontainer.h"
#include "net/binaryinputbuffer.h"
#include "net/binarytransmissioncontroller.h"
#include "settings/es_alerts.h"
#include "settings/esalertsetup.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eshistorysetup.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/floatvalidator.h"
#include "settings/intvalidator.h"
#include "settings/ipvalidator.h"
#include "settings/remotedimmingsetup.h"
#include "settings/cu_r210_setup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/setuptree.h"
#include "settings/snrcalibrationsetup.h"
#include "diagnostics/echoscopewidget.h"
#include "screens/basescreen.h"
#include "setup/eshistoryscreen.h"
#include "screens/runtimescreens.h"
#include "widgets/alarmwidget.h"
#include "widgets/communicationinformationtable.h"
#include "system/udp61162450controller.h"

#include <QDebug>
#include <QPushButton>
#include <QSignalBlocker>

namespace
{
using SetupTree::setupRoot;
using SetupTree::options;
using SetupTree::testScreen;
using SetupTree::transducer;

// The setup name used by every property lookup here except the display's group, which uses "ls".
const QString kSetup = QStringLiteral("es");
// Picture speeds run from 0 to this value, and stepping past either end wraps to the other.
const int kLastPicSpeed = 6;
// The "Range" choice when the maximum range is unknown: 1000 m.
const int kDefaultRangeLimit = 22;

// The object names of the per-channel transducer setups; for example, channel 2 gives
// TransducerSetup2.
QString transducerName(int channel)
{
    return QStringLiteral("TransducerSetup") + QString::number(channel);
}

SetupPropertyInfo* setupInfo(const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo(kSetup, property, object);
}

EnumPropertyInfo* enumInfo(const QString& property, const QString& object)
{
    // Null when the property is missing or is not an enum property.
    return qobject_cast<EnumPropertyInfo*>(setupInfo(property, object));
}

IntValidator* intValidatorOf(const QString& property, const QString& object)
{
    SetupPropertyInfo* info = setupInfo(property, object);
    // Null when the property is missing or its validator is not an IntValidator.
    return info ? dynamic_cast<IntValidator*>(info->getValidator()) : nullptr;
}

// Values of a transducer model: its frequencies (0 = 200 kHz, 1 = 50 kHz),
// its blanking distance and the last choices of its maximum range and of
// the range below which the low frequency is used.
struct PartValues
{
    int frequency;
    int low;
    int high;
    int blankingCm;
    int maxRangeIndex;
    int lowFrequencyRangeIndex;
};

// Part numbers outside the listed cases get the default row. Example: part 5 gives frequency 0,
// low 1, high 0, blanking 100 cm, max range index 3 and low-frequency range index 8.
PartValues partValues(int part_number)
{
    switch (part_number) {
    case 0: // TDA200
    case 1: // TDB200
    case 2: // TDA200s
    case 7: // Other_200
        return {0, 0, 0, 100, 2, 22};
    case 3: // TDA050
    case 4: // TDB050
    case 6: // TDC6027
    case 8: // Other_50
        return {1, 1, 1, 150, 3, 22};
    case 5: // TDB50200
        return {0, 1, 0, 100, 3, 8};
    default:
        return {0, 0, 0, 100, 7, 22};
    }
}

int rangeLimitOfMaxRange(int max_range_index)
{
    // Indexes outside 0 to 7 fall back to the default limit; the calculator converts the rest.
    if (max_range_index < 0 || max_range_index > 7)
        return kDefaultRangeLimit;
    return RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(max_range_index);
}
} // namespace

TkaSystem::TkaSystem(QObject* parent)
    : CentralBaseClass(parent)
{
}

TkaSystem::~TkaSystem() = default;

BaseScreen* TkaSystem::baseScreen() const
{
    // Null when no main window exists or it is not a BaseScreen; every caller checks for this.
    return qobject_cast<BaseScreen*>(m_mainWindow);
}

int TkaSystem::convertEnumToMaxPowerPercenatge(int index)
{
    // Enum indexes 0 to 9 give 10 to 100 percent, so 9 gives 100; any other index gives 0.
    return index >= 0 && index <= 9 ? (index + 1) * 10 : 0;
}

void TkaSystem::constructCentralBaseClass(QString name)
{
    ESTestScreenSetup* test_screen = testScreen();
    // Single pings are cleared on both channels before the base construction runs.
    test_screen->setCh1SinglePing(0);
    test_screen->setCh2SinglePing(0);

    // The connections below are made after the base construction, so changes made during it do not
    // reach the rule methods.
    CentralBaseClass::constructCentralBaseClass(name);

    ESOptionsSetup* option_setup = options();
    connect(option_setup, &ESOptionsSetup::ScalesDepthChanged, this, &TkaSystem::updateRangesAfterUnitChange);
    // Binary messages from the network input buffer go straight to the per-channel echo buffers.
    connect(m_udpController->binaryTransmissionController()->binaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage,
            ESDataClass::instance()->getChannels_data(), &MultipleES_TransducersBuffer::addData);
    connectRemoteScreenControl();
    setupHistoryLogging();
    // Both channels get the same rules, told apart by the channel number bound into each lambda.
    connectTransducerRules(1);
    connectTransducerRules(2);
    connect(option_setup, &ESOptionsSetup::SwitchToDeepWaterTransAtRangeChanged, this,
            &TkaSystem::deepWaterRangeChanged);
    connect(option_setup, &ESOptionsSetup::SwitchToShallowWaterTransAtRangeChanged, this,
            &TkaSystem::shallowWaterRangeChanged);
}

void TkaSystem::connectRemoteScreenControl()
{
    // The junction box's page and picture-speed commands stay in its setup
    // after they were carried out, and every whole setup it sends (one per
    // pairing request, all those queued during an outage at once) restates
    // the last one: only a command received as such may step the screen.
    ESTestScreenSetup* test_screen = testScreen();
    // Only the property name arrives, and the value is read back from the setup. The handlers
    // ignore page values other than 1 or 2 and speed values other than 0 or 1.
    connect(test_screen, &SetupSerializableClass::propertyReceived, this, [this, test_screen](const QString& name) {
        if (name == QLatin1String("ChangePageOnScreen"))
            changePageOnScreen(test_screen->getChangePageOnScreen());
        else if (name == QLatin1String("ChangePicSpeedOnScreen"))
            changePicSpeedOnScreen(test_screen->getChangePicSpeedOnScreen());
    });
}

void TkaSystem::connectTransducerRules(int channel)
{
    EsTransducerSetup* setup = transducer(channel);
    connect(setup, &EsTransducerSetup::SensorSamplingResolutionChanged, this,
            [this, channel](int v) { transducerSamplingResolutionChanged_ChangeValidatorOnly(v, channel); });
    connect(setup, &EsTransducerSetup::PartNumberChanged, this,
            [this, channel](int v) { transducerPartNoChanged(v, channel); });
    connect(setup, &EsTransducerSetup::MaxRangeChanged, this,
            [this, channel](int v) { transducerMaxRangeChanged(v, channel); });
    connect(setup, &EsTransducerSetup::SensorFrequencyChanged, this,
            [this, channel](int v) { transducerFrequencyChanged(v, channel); });
    connect(setup, &EsTransducerSetup::SensorFrequencyLowChanged, this,
            [this, channel](int v) { transducer_Low_or_High_FrequencyChanged(v, channel); });
    connect(setup, &EsTransducerSetup::SensorFrequencyHighChanged, this,
            [this, channel](int v) { transducer_Low_or_High_FrequencyChanged(v, channel); });
    connect(setup, &EsTransducerSetup::MaxPowerPercentageChanged, this,
            [this, channel](int v) { transducerMaxPowerPercentageChanged(v, channel); });
}

void TkaSystem::setupHistoryLogging()
{
    // The display keeps its history in memory only: no logging device.
    m_historyLoggers = HistoryLoggerContainer::createFromSettings(nullptr, this);
    // Captured by value in the lambdas below; the container is also their context object, so the
    // connections end with it.
    HistoryLoggerContainer* container = m_historyLoggers;
    // The junction box announces each history file it saves by a new number;
    // the display fetches that file from it, and the graph and the table
    // show what it holds.
    connect(setupRoot()->getKX40Setup(), &ESKX40Setup::IPChanged, container, [container](const QString& ip) {
        // The new address is set first, then downloads are enabled.
        container->setPairedToIpAddress(ip);
        container->enableFileDownload();
    });
    connect(setupRoot()->getHistorySetup(), &ESHistorySetup::NewFileReadyCounterCh1Changed, container,
            [container](int file) { container->downloadFile(0, file); });
}

void TkaSystem::setupFileLogging()
{
    // Nothing in the display keeps log files; the junction box does.
    qDebug() << "HHH NULLLL";
}

void TkaSystem::startSystemSpecific_BeforeEmittingSetups()
{
    // The dimming preset and colour reach the screen that is now shown.
    RemoteDimmingSetup* dimming = ESDataClass::instance()->getESLocalSetup()->getDimmingSetup();
    // Emitting the change signals with the current values pushes them to listeners without
    // changing the setup.
    emit dimming->DimmingPresetChanged(dimming->getDimmingPreset());
    emit dimming->ColorPaletteChanged(dimming->getColorPalette());
    BaseScreen* screen = baseScreen();
    auto* history = screen ? qobject_cast<ESHistoryScreen*>(screen->getHistoryScreen()) : nullptr;
    // Skipped when the screen, its history page or the loggers are missing.
    if (history && m_historyLoggers)
        history->setHistoryLoggers(m_historyLoggers);
}

void TkaSystem::startSystemSpecific_AfterEmittingSetups()
{
    // The echo scope is fed once it exists.
    BaseScreen* screen = baseScreen();
    auto* scope = screen ? qobject_cast<EchoScopeWidget*>(screen->getScopeWidget()) : nullptr;
    if (!scope)
        return;
    MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data();
    // UniqueConnection keeps repeated starts from connecting the scope more than once.
    connect(buffers, &MultipleES_TransducersBuffer::sendRawDataToScope, scope, &EchoScopeWidget::setDataBuffer,
            Qt::UniqueConnection);
    connect(buffers, &MultipleES_TransducersBuffer::sendFilteredDataToScope, scope,
            &EchoScopeWidget::setFilteredDataBuffer, Qt::UniqueConnection);
    connect(ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings(),
            &ESOtherLocalSettings::ScopeRangeYChanged, scope, &EchoScopeWidget::setDisplayed_Y_range,
            Qt::UniqueConnection);
}

void TkaSystem::setCurrentUtcDateTime(const QString& date_time)
{
    CentralBaseClass::setCurrentUtcDateTime(date_time);
    // The received counter is passed on after the base class has handled the time.
    if (m_historyLoggers)
        m_historyLoggers->setTimeReceivedCounter(setupRoot()->getOtherSettings()->getDateTimeReceivedCounter());
}

void TkaSystem::systemOperationModeChanged(int mode)
{
    CentralBaseClass::systemOperationModeChanged(mode);
    // Mode 1 puts the screen into standby; any other mode takes it out.
    if (BaseScreen* screen = baseScreen())
        screen->systemOperationModeChanged_goToStandby(mode == 1);
}

QList<int> TkaSystem::getInvalidGroupIndexes()
{
    // The Group indexes this display may not choose, applied to both the junction box's group and
    // the display's group.
    return {0, 1, 2, 4, 6};
}

// The main screen.

QWidget* TkaSystem::createMainWindow()
{
    // Created without a parent. m_hardware is dereferenced here, so it must be set before the main
    // window is created.
    auto* screen = new BaseScreen(ESDataClass::instance()->getESAlerts(), m_hardware->dimmingController(), nullptr);
    if (auto* table = qobject_cast<CommunicationInformationTable*>(screen->getcommunicationInfoTable()))
        table->setComsForwardingController(m_comsForwardingController);
    // Makes sure the info singleton exists before init() runs.
    ESDataInfoClass::instance();
    screen->init();
    return screen;
}

void TkaSystem::bindMainScreen()
{
    BaseScreen* screen = baseScreen();
    if (!screen)
        return;
    ESDataInfoClass* info = ESDataInfoClass::instance();
    const QList<int> invalid_groups = getInvalidGroupIndexes();
    if (auto* group = qobject_cast<EnumPropertyInfo*>(info->getSetupPropertyInfo(kSetup, QStringLiteral("Group"),
                                                                                 QStringLiteral("KX40Setup"))))
        group->setListOfInvalidIndexes(invalid_groups, true);
    if (auto* group = qobject_cast<EnumPropertyInfo*>(
            info->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("Group"), QStringLiteral("DisplaySetup"))))
        group->setListOfInvalidIndexes(invalid_groups, true);
    if (SetupPropertyInfo* ip = info->getSetupPropertyInfo(kSetup, QStringLiteral("IP"), QStringLiteral("KX40Setup")))
        connect(ip, &PropertyInfo::valueChanged, this, [this] { ipChanged(QStringLiteral("KX40Setup")); });
    if (SetupPropertyInfo* unit = setupInfo(QStringLiteral("ScalesDepth"), options()->objectName()))
        connect(unit, &PropertyInfo::valueChanged, screen, &BaseScreen::unitChanged);

    RemoteDimmingSetup* dimming = ESDataClass::instance()->getESLocalSetup()->getDimmingSetup();
    // The write is skipped when the value is already current, so the handler below does not run
    // for nothing.
    connect(screen, &BaseScreen::brightnessManuallyChangedToAlarmLevel, dimming, [dimming](int value) {
        if (dimming->getCurrentBrightnessPercentage() != value)
            dimming->setCurrentBrightnessPercentage(value);
    });
    // A direct connection, so the stored brightness is copied and written to file inside the
    // emitting call. The blocker keeps setBrightnessPercentage from emitting signals while the
    // value is copied.
    connect(
        dimming, &RemoteDimmingSetup::CurrentBrightnessPercentageChanged, dimming,
        [dimming](int value) {
            {
                const QSignalBlocker quiet(dimming);
                dimming->setBrightnessPercentage(value);
            }
            dimming->writeToFile();
        },
        Qt::DirectConnection);

    // Re-emits every setup signal so the connections made above receive the current values; those
    // connections must exist first.
    if (info->getSetupInfo())
        info->getSetupInfo()->emitAllSignals();
    if (info->getLocalSetupInfo())
        info->getLocalSetupInfo()->emitAllSignals();
    ESDataClass::instance()->getESLocalSetup()->emitAllSignals();
    connect(screen, &BaseScreen::systemWakeUpSignal, this, &TkaSystem::wakeUp);
    connect(screen, &BaseScreen::buzzerTouchBeep, this, &TkaSystem::buzzerTouchBeep);
}

// The colour of the junction box's address on its setup button tells
// whether the address is approved, and preferred.
void TkaSystem::ipChanged(const QString& object)
{
    auto* info = qobject_cast<ValuePropertyInfo*>(setupInfo(QStringLiteral("IP"), object));
    if (!info)
        return;
    auto* validator = dynamic_cast<IpValidator*>(info->getValidator());
    QPushButton* button = info->getButton();
    if (!validator || !button)
        return;
    // validate sets the approved and preferred flags read below: approved and preferred gives
    // green, approved only gives black, and anything else gives orange.
    validator->validate(info->getValueInCurrentUnit());
    if (validator->isApproved() && validator->isPreferred())
        button->setStyleSheet(QStringLiteral("color: green;"));
    else if (validator->isApproved())
        button->setStyleSheet(QStringLiteral("color: black;"));
    else
        button->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
}

void TkaSystem::wakeUp()
{
    ESKX40Setup* kx40 = setupRoot()->getKX40Setup();
    // Mode 0 is set only when different, but the property is sent either way so the junction box
    // hears the wake-up.
    if (kx40->getSystemInNormalOrStandbyMode() != 0)
        kx40->setSystemInNormalOrStandbyMode(0);
    kx40->serializeSingleProperty(QStringLiteral("SystemInNormalOrStandbyMode"));
}

void TkaSystem::showNoCommunicationWarning(bool lost)
{
    BaseScreen* screen = baseScreen();
    if (!screen)
        return;
    // A lost link replaces any warning message on screen with the no-communication warning.
    if (lost)
        screen->hideWarningMessage();
    screen->showNoCommunicationWarning(lost);
}

void TkaSystem::showWarningMessage(const QString& text)
{
    if (BaseScreen* screen = baseScreen())
        screen->showWarningMessage(text);
}

void TkaSystem::hideWarningMessage()
{
    if (BaseScreen* screen = baseScreen())
        screen->hideWarningMessage();
}

// Alerts.

void TkaSystem::createSystemSpecificAlertConnections()
{
    // The operator's answers to the alert bar: ACK or Silence All on the bar,
    // then this object, then the single property to the junction box, whose
    // new alert states come back in the alert list.
    BaseScreen* screen = baseScreen();
    // Without a screen or an alarm bar, the bar stays unconnected, but the setup rules below still
    // apply.
    if (auto* bar = screen ? qobject_cast<AlarmWidget*>(screen->getAlarmWidget()) : nullptr) {
        connect(bar, &AlarmWidget::ackAlerts, this, &TkaSystem::ackAlertsFromDisplay);
        connect(bar, &AlarmWidget::silenceAlerts, this, &TkaSystem::silenceAllFromDisplay);
    }
    ESAlertSetup* alerts = setupRoot()->getAlertSetup();
    const QString object = alerts->objectName();
    if (SetupPropertyInfo* deep = setupInfo(QStringLiteral("AlertDeep"), object)) {
        // A deep alert below 0.001 counts as off and shows its alternative text; the lambda keeps
        // this in step with each change.
        deep->setUseAlternativeText(alerts->getAlertDeep() < 0.001);
        connect(alerts, &ESAlertSetup::AlertDeepChanged, deep,
                [deep](double value) { deep->setUseAlternativeText(value < 0.001); });
        // The deep alert lies at least 5 m below the shallow alarm.
        if (auto* validator = dynamic_cast<FloatValidator*>(deep->getValidator()))
            connect(alerts, &ESAlertSetup::AlarmShallowChanged, deep, [validator](double shallow) {
                // Updated only when the shallow alarm changes. Example: a shallow alarm of 10 sets
                // the deep minimum to 10 + kDeepBelowShallow.
                validator->setMin(static_cast<float>(shallow + ESAlertSetup::kDeepBelowShallow));
            });
    }
    connect(setupRoot()->getDiagnosticsSetup(), &ESDiagnosticsSetup::SimulateDepthChanged, this,
            &TkaSystem::refreshAlertBar);
    connect(testScreen(), &ESTestScreenSetup::SensorMuteChanged, this, &TkaSystem::refreshAlertBar);
}

bool TkaSystem::getAlertsInfoForBuzzer(bool& new_event, bool& alarm, int& new_warnings)
{
    // The outputs are reset on each call, so they describe only the current scan.
    new_event = false;
    alarm = false;
    new_warnings = 0;
    bool sounds = false;
    ES_Alerts* alerts = ESDataClass::instance()->getESAlerts();
    const int count = alerts->getAlertCount();
    for (int i = 0; i < count; ++i) {
        SerializableAlertInfo* alert = alerts->getAlertByIndex(i);
        if (!alert)
            continue;
        // Only active, unacknowledged alerts can sound. An alert back in Normal has its stored
        // revision reset, so its next revision counts as new.
        if (alert->getAlertState() != AlertEnums::ActiveUnacknowledged) {
            if (alert->getAlertState() == AlertEnums::Normal)
                alert->m_buzzerRevisionCounter = 0;
            continue;
        }
        const int priority = alert->getAlertPriority();
        // Cautions never sound.
        if (priority == AlertEnums::Caution)
            continue;
        sounds = true;
        // An emergency alarm never sounds less than an alarm.
        if (priority == AlertEnums::Alarm || priority == AlertEnums::EmergencyAlarm) {
            // Alarms set both flags on every scan while they stay unacknowledged, and they never
            // add to new_warnings.
            alarm = true;
            new_event = true;
            continue;
        }
        // The result is ignored here: every active, unacknowledged warning already made sounds
        // true, and warningSounds only decides whether it counts as new.
        warningSounds(alert, new_event, new_warnings);
    }
    return sounds;
}

// A warning sounds once per new escalation and once per new revision that
// follows a normal, rectified or transferred state.
bool TkaSystem::warningSounds(SerializableAlertInfo* alert, bool& new_event, int& new_warnings)
{
    const int revision = alert->getRevisionCounter();
    // Revision 0 never counts. The stored revision is updated even when the escalation branch
    // returns first, so that revision is not counted again later.
    const bool revision_changed = revision > 0 && revision != alert->m_buzzerRevisionCounter;
    if (revision_changed)
        alert->m_buzzerRevisionCounter = revision;
    const int escalation = alert->getEscalationCounter();
    // Escalation is checked before revision. Example: the counter moves from 1 to 2, so the
    // warning is counted once; on the next scan 2 equals the stored value and nothing is counted.
    if (escalation > 0 && escalation != alert->m_buzzerEscalationCounter) {
        alert->m_buzzerEscalationCounter = escalation;
        ++new_warnings;
        new_event = true;
        qDebug() << "is ESCALATED";
        return true;
    }
    if (!revision_changed)
        return false;
    const int previous = alert->getAlertPreviousState();
    // A new revision counts only after Normal, RectifiedUnacknowledged or
    // ActiveResponsibilityTransferred; any other previous state only records the revision.
    if (previous == AlertEnums::Normal || previous == AlertEnums::RectifiedUnacknowledged) {
        ++new_warnings;
        new_event = true;
        qDebug() << " revchanged: NUM WAR: " << new_warnings;
        return true;
    }
    if (previous == AlertEnums::ActiveResponsibilityTransferred) {
        ++new_warnings;
        new_event = true;
        return true;
    }
    return false;
}

void TkaSystem::systemSpecificCommsToKx40Changed(bool comms_ok)
{
    if (comms_ok)
        return;
    SnrCalibrationSetup* calibration = setupRoot()->getSnrCalibSetup();
    // Losing the junction box link resets the calibration status to 0; a restored link changes
    // nothing here.
    calibration->setStatus(0);
}

// Commands.

void TkaSystem::epvCommandReceived(int command_id, QString value)
{
    // Only command 2 is handled. Its value is the mode as text, and non-numeric text gives 0. The
    // property is sent even when unchanged.
    if (command_id != 2)
        return;
    ESKX40Setup* kx40 = setupRoot()->getKX40Setup();
    const int mode = value.toInt();
    if (mode != kx40->getSystemInNormalOrStandbyMode())
        kx40->setSystemInNormalOrStandbyMode(mode);
    kx40->serializeSingleProperty(QStringLiteral("SystemInNormalOrStandbyMode"));
}

void TkaSystem::changePageOnScreen(int value)
{
    // 1 steps right, 2 steps left, and any other value does nothing.
    if (value == 1)
        navigateRuntimeScreen(QStringLiteral("EPV_TRANS_RIGHT"));
    else if (value == 2)
        navigateRuntimeScreen(QStringLiteral("EPV_TRANS_LEFT"));
}

void TkaSystem::changePicSpeedOnScreen(int value)
{
    if (value != 0 && value != 1)
        return;
    static const QStringList pages = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Indexes 0, 1 and 2 select setups A, B and C. With no runtime screen the index is 0, so page
    // A is stepped.
    const int page = currentRuntimePageIndex();
    // A page beyond the three runtime pages has no picture speed to step.
    if (page < 0 || page >= pages.size())
        return;
    ESRuntimeScreenSetup* screen = ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetup(pages.at(page));
    if (!screen)
        return;
    // Example: speed 6 stepped up gives 7, which wraps to 0; speed 0 stepped down wraps to 6.
    int speed = screen->getPicSpeed() + (value == 1 ? 1 : -1);
    if (speed < 0)
        speed = kLastPicSpeed;
    else if (speed > kLastPicSpeed)
        speed = 0;
    screen->setPicSpeed(speed);
}

void TkaSystem::newDisplayConnectedSlot(QString)
{
    qDebug() << "new connected";
    ESOtherSettings* other = setupRoot()->getOtherSettings();
    // Incremented and sent at once, so each new connection is announced as a single property.
    other->setTKA100WindowsConnectedCounter(other->getTKA100WindowsConnectedCounter() + 1);
    other->serializeSingleProperty(QStringLiteral("TKA100WindowsConnectedCounter"));
}

void TkaSystem::runtimeScreenFontSizeChanged(int value)
{
    ESLocalSetup* local = ESDataClass::instance()->getESLocalSetup();
    for (const QString& page : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        ESRuntimeScreenSetup* screen = local->getRuntimeScreenSetup(page);
        // Pages already at this size are neither set nor sent.
        if (!screen || screen->getDigitalFontSize() == value)
            continue;
        screen->setDigitalFontSize(value);
        screen->serializeSingleProperty(QStringLiteral("DigitalFontSize"));
    }
}

void TkaSystem::simulationStateChanged(int value)
{
    if (EnumPropertyInfo* info = enumInfo(QStringLiteral("AutoFunctions"), options()->objectName()))
        info->setListOfInvalidIndexes(value == 3 ? QList<int>{0} : QList<int>(), true);
}

// The choices that follow from the transducers.

void TkaSystem::updateRangesAfterUnitChange()
{
    for (int channel = 1; channel <= 2; ++channel) {
        EsTransducerSetup* setup = transducer(channel);
        // Re-emitting the unchanged range lets listeners show it again in the new depth unit.
        emit setup->RangeChanged(setup->getRange());
    }
}

void TkaSystem::transducerPartNoChanged(int part_no, int channel)
{
    EsTransducerSetup* setup = transducer(channel);
    const PartValues values = partValues(part_no);
    setup->setSensorFrequency(values.frequency);
    setup->setSensorFrequencyLow(values.low);
    setup->setSensorFrequencyHigh(values.high);
    // Every part number resets the maximum power to 100 percent.
    setup->setMaxPowerPercentage(convertEnumToMaxPowerPercenatge(9));
    setup->setBlankingDistanceInCm(values.blankingCm);
    const QString object = transducerName(channel);
    if (EnumPropertyInfo* max_range = enumInfo(QStringLiteral("MaxRange"), object))
        max_range->setMaximumIndex(values.maxRangeIndex, false);
    if (EnumPropertyInfo* low_range = enumInfo(QStringLiteral("SwitchToLowFreqBelowRange"), object))
        low_range->setMaximumIndex(values.lowFrequencyRangeIndex, false);
}

void TkaSystem::transducerMaxRangeChanged(int max_range_index, int channel)
{
    if (EnumPropertyInfo* range = enumInfo(QStringLiteral("Range"), transducerName(channel)))
        range->setMaximumIndex(rangeLimitOfMaxRange(max_range_index), false);
}

void TkaSystem::transducerFrequencyChanged(int, int)
{
}

void TkaSystem::transducer_Low_or_High_FrequencyChanged(int, int channel)
{
    EsTransducerSetup* setup = transducer(channel);
    QList<int> invalid;
    // A frequency used as neither low nor high is barred. Example: low 1 and high 0 leave both
    // allowed; low and high both 0 bar 1.
    for (int frequency : {0, 1}) {
        if (frequency != setup->getSensorFrequencyLow() && frequency != setup->getSensorFrequencyHigh())
            invalid.append(frequency);
    }
    if (EnumPropertyInfo* info = enumInfo(QStringLiteral("SensorFrequency"), transducerName(channel)))
        info->setListOfInvalidIndexes(invalid, false);
}

void TkaSystem::transducerMaxPowerPercentageChanged(int percentage, int channel)
{
    // The power field's upper limit follows the maximum power; for example, a maximum of 100
    // allows up to 100.
    if (IntValidator* validator = intValidatorOf(QStringLiteral("PowerPercentage"), transducerName(channel)))
        validator->setMax(percentage);
}

void TkaSystem::transducerSamplingResolutionChanged_ChangeValidatorOnly(int resolution, int channel)
{
    // Example: resolution 2 allows a blanking distance of up to 1400 cm.
    if (IntValidator* validator = intValidatorOf(QStringLiteral("BlankingDistanceInCm"), transducerName(channel)))
        validator->setMax(700 * resolution);
}

void TkaSystem::transducerUserBlankingDistanceChanged(int distance, int channel)
{
    // The user's blanking distance may not exceed the distance given.
    if (IntValidator* validator = intValidatorOf(QStringLiteral("UserSetBlankingDistance"), transducerName(channel)))
        validator->setMax(distance);
}

void TkaSystem::deepWaterRangeChanged(int value)
{
    // The shallow switch point must lie below the deep one; for example, deep index 5 caps shallow
    // at 4.
    if (EnumPropertyInfo* info = enumInfo(QStringLiteral("SwitchToShallowWaterTransAtRange"), options()->objectName()))
        info->setMaximumIndex(value - 1, false);
}

void TkaSystem::shallowWaterRangeChanged(int value)
{
    QList<int> invalid;
    // The deep switch point must lie above the shallow one; for example, shallow index 3 bars
    // indexes 0 to 3.
    for (int i = 0; i <= value; ++i)
        invalid.append(i);
    if (EnumPropertyInfo* info = enumInfo(QStringLiteral("SwitchToDeepWaterTransAtRange"), options()->objectName()))
        info->setListOfInvalidIndexes(invalid, false);
}

// The main screen's parts.

void TkaSystem::navigateRuntimeScreen(const QString& direction)
{
    if (BaseScreen* screen = baseScreen())
        screen->navigateRuntimeScreen(direction);
}

int TkaSystem::currentRuntimePageIndex() const
{
    BaseScreen* screen = baseScreen();
    RuntimeScreens* runtime = screen ? screen->runtimeScreens() : nullptr;
    // With no screen or runtime pages the result is 0, the same as page A.
    return runtime ? runtime->getCurrentPageIndex() : 0;
}

void TkaSystem::refreshAlertBar()
{
    BaseScreen* screen = baseScreen();
    // Simulated depth and sensor mute changes both end here, so the alarm bar updates for either.
    if (auto* alarm = screen ? qobject_cast<AlarmWidget*>(screen->getAlarmWidget()) : nullptr)
        alarm->setAlarm();
}
