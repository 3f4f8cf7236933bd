#pragma once

#include <QObject>
#include <QString>

// Turns a measured value or a system state into commands for one alert type,
// which it reaches by name through the signal extender.
class AlertConditionEvaluator : public QObject
{
    Q_OBJECT
public:
    // Registers under "ConditionEvaluator" + alert name (+ instance number when
    // connected) and, when connected, the five connections to the alert type
    // registered under the alert name; they become live with the extender's
    // next updateConnections().
    AlertConditionEvaluator(
        const QString& alertName, const QString& actionSource, bool connectToAlert, QObject* parent);

    QString alertName() const { return m_alert_name; }
    QString actionSource() const { return m_action_source; }
    bool isConnectedToAlert() const { return m_connected_to_alert; }

    bool isConditionStateNormal() const { return m_condition_state_normal; }
    void setConditionStateNormal(bool normal) { m_condition_state_normal = normal; }

    bool onlyReportAlertState() const { return m_only_report_alert_state; }
    void setOnlyReportAlertState(bool only_report) { m_only_report_alert_state = only_report; }

    void changeAlertText(const QString& text);

signals:
    void raiseAlert(QString source);
    void clearAlert(QString source);
    void reportState(bool new_state);
    void setAlertDeactivated(bool alertDeactivated);
    void setAlertText(QString text);

private:
    static int m_instanceID;

    QString m_alert_name;
    QString m_action_source;
    bool m_condition_state_normal = true;
    bool m_connected_to_alert = false;
    bool m_only_report_alert_state = false;
    QString m_alert_text;
};
