#pragma once

#include <QList>
#include <QObject>
#include <QString>

class SerializableAlertInfo;
class SingleAlertTypeController;
class SystemAlerts;

// The junction box's system alerts: built from the descriptor of the alert
// list, given their identifiers, priorities, categories and escalations by
// the alert setup, published to the display on every change, wired to the
// alert sentences, acknowledged and silenced from the display, and tested by
// the alarm test. The central system object of the junction box owns one.
class JunctionBoxSystemAlerts : public QObject
{
    Q_OBJECT
public:
    explicit JunctionBoxSystemAlerts(QObject* parent);

    SystemAlerts* systemAlerts() const { return m_system_alerts; }

    // Type 0 builds and wires everything; any other type does nothing.
    void setupSystemAlerts(int type);
    // The identifier text ("W_3015", "A_230_CATB", "OFF") of an alert's
    // identifier setting value; unlisted values give "OFF".
    static QString identifierText(const QString& alertName, int value);
    // The setting that chooses an alert's identifier; empty for none.
    static QString identifierSetting(const QString& alertName);
    void setAlertPriorityAndID(QString idText, SingleAlertTypeController* alert);
    void updateAlertInfo(SingleAlertTypeController* alert, SerializableAlertInfo* info);
    // The escalation setting value (minutes - 1) in seconds; 0 outside 0 to 4.
    static int escalationSeconds(int value);

public slots:
    // 1 starts the alarm test of every switched-on alert, anything else stops it.
    void setTestAlertState(int state);
    // 0: ALF, ALC, ARC and ACN; 1: ALR and ACK.
    void setAlertCommunicationType(int type);

signals:
    // An echogram mark for an alert event, to be sent a second later.
    void alertMark(QString mark);

private slots:
    // A second after a change of the sentence type: every alert that was
    // active before its last transition is announced anew.
    void reannounceAlerts();

private:
    void setupAlertComminication();
    void wireAlert(SingleAlertTypeController* alert, SerializableAlertInfo* info);
    void coupleShallowAndDeep(double shallow);

    SystemAlerts* m_system_alerts = nullptr;
};
