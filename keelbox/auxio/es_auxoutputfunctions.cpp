/*
 * Keeps the output function table, one state per name, and turns alert state changes, depth-limit
 * events and pinging pulses into state updates. Single outputs go through updateFunctionState,
 * which emits functionOutputChanged for that name. Alarm and alert changes go through
 * setAlarmState, which also recomputes the combined shallow-or-deep entry and emits refreshAll.
 * Three BeepGenerators drive the beep entries, and both alarms share the shallow-deep generator.
 * Alert connections are registered by object name with the SignalExtender.
 */
#include "es_auxoutputfunctions.h"

#include "settings/beepgenerator.h"
#include "settings/signalextender.h"

namespace
{
// The order must match enum_AuxOutFcn, because enum values index both this name list and the state
// list.
const char* const kFunctionNames[] = { "PowerFailure",      "Ping+",           "ShallowAlarm+", "ShallAlrBeep+",
                                       "DeepAlarm+",        "DeepAlrBeep+",    "ShallDeepAlr+", "ShallDeepAlrBeep+",
                                       "TransducerSelect1", "TransducerSelect2", "ShallDeepLimit+", "SynchOut+",
                                       "MuteConfirm+",      "ReadyToPing+",    "Disabled" };
const QString kObjectName = QStringLiteral("AuxOutputFunctions");
} // namespace

ES_AuxOutputFunctions::ES_AuxOutputFunctions(AuxOutputFunctions* parent)
    : AuxOutputFunctions(parent)
    , m_shallow_alarm_beep(new BeepGenerator)
    , m_deep_alert_beep(new BeepGenerator)
    , m_shallow_deep_beep(new BeepGenerator)
{
    // Clearing first keeps list positions equal to enum values, and each name starts with a false
    // state.
    m_function_names.clear();
    for (const char* name : kFunctionNames) {
        m_function_names.append(QString::fromLatin1(name));
        m_function_states.append(false);
    }
    registerAlertConnections();
    // Three 400 ms beeps 400 ms apart, then silence: a 10 s period.
    m_shallow_alarm_beep->setBeepSegments({ 400, 400, 400, 400, 400, 8000 });
    m_shallow_alarm_beep->setBeepToRepeated(true);
    // Unlike the shallow pattern, the deep and combined patterns are not set to repeat.
    m_shallow_deep_beep->setBeepSegments({ 750, 750, 750 });
    m_deep_alert_beep->setBeepSegments({ 750, 750, 750 });
    connect(m_shallow_alarm_beep, &BeepGenerator::beepStateChanged, this,
            &ES_AuxOutputFunctions::shallowAlarmBeepChanged);
    connect(m_deep_alert_beep, &BeepGenerator::beepStateChanged, this, &ES_AuxOutputFunctions::deepAlertBeepChanged);
    connect(m_shallow_deep_beep, &BeepGenerator::beepStateChanged, this,
            &ES_AuxOutputFunctions::shallowDeepBeepChanged);
}

// The generators were created without a parent, so they are deleted here.
ES_AuxOutputFunctions::~ES_AuxOutputFunctions()
{
    delete m_shallow_alarm_beep;
    delete m_deep_alert_beep;
    delete m_shallow_deep_beep;
}

void ES_AuxOutputFunctions::registerAlertConnections()
{
    SignalExtender* extender = SignalExtender::getInstance();
    extender->registerObject(kObjectName, this);
    const struct {
        const char* sender;
        const char* signal;
        const char* slot;
    } connections[] = {
        { "AlarmShallow_basic_alert", "2stateChanged(int, int, AlertState)",
          "1changeAlrShallowState(int, int, AlertState)" },
        { "AlertDeep_basic_alert", "2stateChanged(int, int, AlertState)",
          "1changeAlrDeepState(int, int, AlertState)" },
        { "ConditionEvaluatorShallowDeepLimit", "2raiseAlert(QString)", "1raiseShallowDeepLimitCrossed(QString)" },
        { "ConditionEvaluatorShallowDeepLimit", "2clearAlert(QString)", "1clearShallowDeepLimitCrossed(QString)" },
    };
    for (const auto& c : connections)
        extender->registerConnection(QString::fromLatin1(c.sender), QString::fromLatin1(c.signal), kObjectName,
                                     QString::fromLatin1(c.slot), Qt::AutoConnection);
}

void ES_AuxOutputFunctions::updateFunctionState(enum_AuxOutFcn function, bool state)
{
    // For example, PingPlus writes entry 1 and emits "Ping+".
    m_function_states[function] = state;
    emit functionOutputChanged(m_function_names.at(function), state);
}

// Each of these pulse and select slots writes one entry and announces it by name.
void ES_AuxOutputFunctions::pingPulseStateChanged(bool state)
{
    updateFunctionState(PingPlus, state);
}

void ES_AuxOutputFunctions::synchPulseStateChanged(bool state)
{
    updateFunctionState(SynchOutPlus, state);
}

void ES_AuxOutputFunctions::muteConfirmStateChanged(bool state)
{
    updateFunctionState(MuteConfirmPlus, state);
}

void ES_AuxOutputFunctions::readyToPingStateChanged(bool state)
{
    updateFunctionState(ReadyToPingPlus, state);
}

void ES_AuxOutputFunctions::transducerSelect1Changed(bool value)
{
    updateFunctionState(TransducerSelect1, value);
}

void ES_AuxOutputFunctions::transducerSelect2Changed(bool value)
{
    updateFunctionState(TransducerSelect2, value);
}

// Writes the same entry as the limit-crossed alert slots below.
void ES_AuxOutputFunctions::setDepthLimitCrossed(bool limit_crossed)
{
    updateFunctionState(ShallDeepLimitPlus, limit_crossed);
}

void ES_AuxOutputFunctions::shallowAlarmBeepChanged(bool new_state)
{
    updateFunctionState(ShallAlrBeepPlus, new_state);
}

void ES_AuxOutputFunctions::deepAlertBeepChanged(bool new_state)
{
    updateFunctionState(DeepAlrBeepPlus, new_state);
}

void ES_AuxOutputFunctions::shallowDeepBeepChanged(bool new_state)
{
    updateFunctionState(ShallDeepAlrBeepPlus, new_state);
}

void ES_AuxOutputFunctions::setAlarmState(enum_AuxOutFcn function, bool on)
{
    m_function_states[function] = on;
    // The combined contact is on while either the shallow alarm or the deep alert is on.
    m_function_states[ShallDeepAlrPlus] = m_function_states[ShallowAlarmPlus] || m_function_states[DeepAlarmPlus];
    // No per-name signal is sent here; listeners re-read the whole table instead.
    emit refreshAll();
}

void ES_AuxOutputFunctions::setAlarmShallowOn(bool alarm_on)
{
    setAlarmState(ShallowAlarmPlus, alarm_on);
}

void ES_AuxOutputFunctions::setAlertDeepOn(bool alert_on)
{
    setAlarmState(DeepAlarmPlus, alert_on);
}

void ES_AuxOutputFunctions::stopBeep(BeepGenerator* beep)
{
    beep->startBeepFuction(false);
    beep->stopBeepFuction();
}

void ES_AuxOutputFunctions::raiseAlarmShallow()
{
    setAlarmShallowOn(true);
    m_shallow_alarm_beep->startBeepFuction(true);
    m_shallow_deep_beep->startBeepFuction(true);
}

void ES_AuxOutputFunctions::clearAlarmShallow()
{
    setAlarmShallowOn(false);
    stopBeep(m_shallow_alarm_beep);
    // The combined beep is shared: with both alarms raised, clearing the shallow alarm leaves it
    // running because the deep beep is still active.
    if (!m_deep_alert_beep->beepFunctionActive())
        stopBeep(m_shallow_deep_beep);
}

void ES_AuxOutputFunctions::raiseAlertDeep()
{
    setAlertDeepOn(true);
    m_deep_alert_beep->startBeepFuction(true);
    m_shallow_deep_beep->startBeepFuction(true);
}

void ES_AuxOutputFunctions::clearAlertDeep()
{
    setAlertDeepOn(false);
    stopBeep(m_deep_alert_beep);
    if (!m_shallow_alarm_beep->beepFunctionActive())
        stopBeep(m_shallow_deep_beep);
}

void ES_AuxOutputFunctions::changeAlrShallowState(int, int, AlertState state)
{
    // Any state but ActiveUnacknowledged clears, so acknowledging an active alarm turns off its
    // contact and its beeps.
    if (state == AlertEnums::ActiveUnacknowledged)
        raiseAlarmShallow();
    else
        clearAlarmShallow();
}

void ES_AuxOutputFunctions::changeAlrDeepState(int, int, AlertState state)
{
    if (state == AlertEnums::ActiveUnacknowledged)
        raiseAlertDeep();
    else
        clearAlertDeep();
}

// The alert text is ignored; only the crossing state reaches the table.
void ES_AuxOutputFunctions::raiseShallowDeepLimitCrossed(QString)
{
    updateFunctionState(ShallDeepLimitPlus, true);
}

void ES_AuxOutputFunctions::clearShallowDeepLimitCrossed(QString)
{
    updateFunctionState(ShallDeepLimitPlus, false);
}
