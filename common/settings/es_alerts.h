#pragma once

#include "settings/runtimeserializableclass.h"
#include "settings/serializablealertinfo.h"
#include "settings/settingsfield.h"

#include <QList>

// The alert list shared by the two programs ("Type_Alert"): one record per
// alert of the echo sounder, plus the operator's acknowledge and silence
// requests from the display. The junction box builds its alert monitoring
// from the descriptor (one line per alert: name, text, identifier, priority,
// category, escalation type).
//
// This class is the junction box's list of eight alerts; the display's list
// (ES_DisplayAlerts) adds its own communication-failure alert as the ninth.
// create() builds the one that fits the program's role.
class ES_Alerts : public RuntimeSerializableClass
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
        "AlertUnsynchronizedClock,Unsync Clock-No External Clock Input,3119,Caution,CatB,None")
    Q_PROPERTY(QString AckFromDisplay READ getAckFromDisplay WRITE setAckFromDisplay NOTIFY AckFromDisplayChanged)
    Q_PROPERTY(bool SilenceAllFromDisplay READ getSilenceAllFromDisplay WRITE setSilenceAllFromDisplay NOTIFY
            SilenceAllFromDisplayChanged)
    ES_CHILD(SerializableAlertInfo, AlarmShallow)
    ES_CHILD(SerializableAlertInfo, AlertDeep)
    ES_CHILD(SerializableAlertInfo, AlertBottomLost)
    ES_CHILD(SerializableAlertInfo, AlertSystemFailure)
    ES_CHILD(SerializableAlertInfo, AlertSystemInternalFailure)
    ES_CHILD(SerializableAlertInfo, AlertPowerFailure)
    ES_CHILD(SerializableAlertInfo, AlertPowerReduction)
    ES_CHILD(SerializableAlertInfo, AlertUnsynchronizedClock)
public:
    ES_Alerts(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ES_Alerts();
    ES_Alerts(const ES_Alerts& other);

    // The list of the program's role: eight alerts in the junction box, nine
    // (with the display's own communication-failure alert) in the display.
    static ES_Alerts* create(QObject* parent, const QString& name);

    QString getAckFromDisplay() const { return m_AckFromDisplay; }
    void setAckFromDisplay(const QString& value);
    bool getSilenceAllFromDisplay() const { return m_SilenceAllFromDisplay; }
    void setSilenceAllFromDisplay(const bool& value);

    // Sorts the list, then answers the number of records.
    int getAlertCount();
    // The record at that position of the current order; none when out of range.
    SerializableAlertInfo* getAlertByIndex(int index) const;

    bool deserializePropertiesFromCommunication(QString& text) override;

    // The display's own communication-failure alert; none in the junction box.
    virtual SerializableAlertInfo* displayErrorAlert() const { return nullptr; }

    // Display only: the operator acknowledged the communication-failure alert.
    void ackCommsToKX40FailureAlert();
    // Display only: every alert back to Normal (link to the junction box lost).
    void clearAlertsOnDisplay();
    void raiseCommsToKX40FailureAlert();
    void clearCommsToKX40FailureAlert();

public slots:
    void sortAlertListByPriority();

signals:
    void AckFromDisplayChanged(QString value);
    void SilenceAllFromDisplayChanged(bool value);
    void dataReceivedFromCommunication();

protected:
    QList<SerializableAlertInfo*> m_alert_list;

private:
    QString m_AckFromDisplay;
    bool m_SilenceAllFromDisplay = false;
};
