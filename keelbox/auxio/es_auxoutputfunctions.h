/*
 * Declares the echo sounder's output function table: an enum naming each entry, read accessors for
 * entry states and for the three beep generators, and the slots through which pinging functions,
 * beep generators and alert connections set entries.
 */
#pragma once

#include "alerts/alertenums.h"
#include "auxio/auxoutputfunctions.h"

class BeepGenerator;

// The echo sounder's auxiliary output functions: alarm and alert contacts
// with their beep patterns, the depth-limit contact, and the ping, synch,
// mute-confirm and ready-to-ping outputs fed by the pinging functions.
class ES_AuxOutputFunctions : public AuxOutputFunctions
{
    Q_OBJECT
public:
    // Written as the alert system's signal spells it, for the by-name connections.
    using AlertState = AlertEnums::AlertState;

    // Each value is a position in both the name list and the state list, in the order of the
    // source file's names table.
    enum enum_AuxOutFcn {
        PowerFailure,
        PingPlus,
        ShallowAlarmPlus,
        ShallAlrBeepPlus,
        DeepAlarmPlus,
        DeepAlrBeepPlus,
        ShallDeepAlrPlus,
        ShallDeepAlrBeepPlus,
        TransducerSelect1,
        TransducerSelect2,
        ShallDeepLimitPlus,
        SynchOutPlus,
        MuteConfirmPlus,
        ReadyToPingPlus,
        Disabled
    };

    explicit ES_AuxOutputFunctions(AuxOutputFunctions* parent = nullptr);
    ~ES_AuxOutputFunctions() override;

    bool functionState(enum_AuxOutFcn function) const { return m_function_states.at(function); }
    // The generators stay owned by this object and are deleted with it.
    BeepGenerator* shallowAlarmBeep() const { return m_shallow_alarm_beep; }
    BeepGenerator* deepAlertBeep() const { return m_deep_alert_beep; }
    BeepGenerator* shallowDeepBeep() const { return m_shallow_deep_beep; }

public slots:
    void pingPulseStateChanged(bool state) override;
    void synchPulseStateChanged(bool state);
    void muteConfirmStateChanged(bool state);
    void readyToPingStateChanged(bool state);
    void transducerSelect1Changed(bool value);
    void transducerSelect2Changed(bool value);
    void setDepthLimitCrossed(bool limit_crossed);
    void shallowAlarmBeepChanged(bool new_state);
    void deepAlertBeepChanged(bool new_state);
    void shallowDeepBeepChanged(bool new_state);

    // These two set the alarm entries without touching the beeps; the raise and clear slots below
    // also drive the generators.
    void setAlarmShallowOn(bool alarm_on);
    void setAlertDeepOn(bool alert_on);
    void raiseAlarmShallow();
    void clearAlarmShallow();
    void raiseAlertDeep();
    void clearAlertDeep();

    // The two int arguments are ignored; only the state decides between raise and clear.
    void changeAlrShallowState(int, int, AlertState state);
    void changeAlrDeepState(int, int, AlertState state);
    void raiseShallowDeepLimitCrossed(QString);
    void clearShallowDeepLimitCrossed(QString);

private:
    // Unlike setAlarmState, this emits a signal for the single entry.
    void updateFunctionState(enum_AuxOutFcn function, bool state);
    void setAlarmState(enum_AuxOutFcn function, bool on);
    static void stopBeep(BeepGenerator* beep);
    void registerAlertConnections();

    BeepGenerator* m_shallow_alarm_beep;
    BeepGenerator* m_deep_alert_beep;
    BeepGenerator* m_shallow_deep_beep;
};
