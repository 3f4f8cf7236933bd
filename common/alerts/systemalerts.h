#pragma once

#include <QList>
#include <QObject>
#include <QString>

class AlertsController;
class AlfController;
class AlrController;

// The alert system of the junction box: the alert types and the two
// sentence families, of which exactly one is in use (ALF, ALC, ARC and ACN,
// or ALR and ACK).
class SystemAlerts : public QObject
{
    Q_OBJECT
public:
    // One alert type per description line. The sentence controllers are
    // made after the alert types, so that the named connections of the alert
    // types find them at the next updateConnections().
    SystemAlerts(QList<QString> descriptionLines, QObject* parent);
    ~SystemAlerts() override;

    AlertsController* alertsController() const { return m_alerts; }
    AlfController* alfController() const { return m_alf; }
    AlrController* alrController() const { return m_alr; }

    bool alfAlertCommuication() const { return m_alf_mode; }
    // true: ALF family; false: ALR family.
    void setAlfAlertCommuication(bool on);

private:
    bool m_alf_mode = true;
    AlertsController* m_alerts = nullptr;
    AlfController* m_alf = nullptr;
    AlrController* m_alr = nullptr;
};
