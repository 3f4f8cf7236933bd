#pragma once

#include "settings/es_alerts.h"

// The display's alert list: the junction box's alerts plus the display's own
// alert for a lost link to the junction box.
class ES_DisplayAlerts : public ES_Alerts
{
    Q_OBJECT
    Q_CLASSINFO("AlertsDescriptor",
        "AlarmShallow,Shallow Water-Depth Below Keel <,230,Alarm,CatA,None\n"
        "AlertDeep,Deep Water-Depth Below Keel >,3033,Warning,CatB,WarningToWarning\n"
        "AlertBottomLost,Lost Bottom-No Depth Detected,32345,Warning,CatB,WarningToWarning\n"
        "AlertSystemFailure,System Error-Sensor Communications,3015,Warning,CatB,WarningToAlarm\n"
        "AlertSystemInternalFailure,Internal Error-Setting Disrupting System,3062,Warning,CatB,WarningToWarning\n"
        "AlertPowerFailure,Power Fail DC-Voltage Too Low < 12V,3022,Warning,CatB,WarningToWarning\n"
        "AlertPowerReduction,Power Reduction 24V,3022,Warning,CatB,WarningToWarning\n"
        "AlertUnsynchronizedClock,Unsync Clock-No External Clock Input,3119,Caution,CatB,None\n"
        "AlertDisplayError,KX40 Comms Fail,10459,Warning,CatB,WarningToAlarm")
    ES_CHILD(SerializableAlertInfo, AlertDisplayError)
public:
    ES_DisplayAlerts(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ES_DisplayAlerts();
    ES_DisplayAlerts(const ES_DisplayAlerts& other);

    SerializableAlertInfo* displayErrorAlert() const override { return m_AlertDisplayError; }
};
