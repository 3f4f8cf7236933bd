#pragma once

#include <QList>
#include <QObject>
#include <QString>

class HeartbeatMonitorsList;
class SingleAlertTypeController;

// Owns the alert types (in description order) and the heartbeat monitors of
// transferred alerts; finds alert types and applies commands to many at once.
class AlertsController : public QObject
{
    Q_OBJECT
public:
    // One alert type per description line; registers as "AlertsController".
    AlertsController(QList<QString> descriptionLines, QObject* parent);
    ~AlertsController() override;

    SingleAlertTypeController* getAlertByName(const QString& name) const;
    // None when the index is outside the list.
    SingleAlertTypeController* getAlert(int index) const;
    int alertCount() const { return m_alerts.size(); }
    const QList<SingleAlertTypeController*>& alerts() const { return m_alerts; }
    QList<SingleAlertTypeController*> getAlertListByID(int identifier) const;
    // Instance 0: every instance; otherwise at most the one alert type.
    QList<SingleAlertTypeController*> getAlertListByIDAndInstanceNumber(int identifier, int instance) const;
    HeartbeatMonitorsList* heartbeatMonitors() const { return m_monitors; }
    QString sfiSource() const { return m_sfi_source; }

public slots:
    void ackAllAlerts(QString source);
    void silenceAllAlerts(QString source);
    void ackCatB_and_CatC_Alerts(QString source);
    // The first alert type with exactly this text only.
    void ackAlertByText(QString source, QString alert_text);
    void setEscalationTime(int esc_time);
    // The SFI from which a responsibility transfer is accepted.
    void setSfiSource(QString sfiSource) { m_sfi_source = sfiSource; }

private:
    QList<SingleAlertTypeController*> m_alerts;
    HeartbeatMonitorsList* m_monitors = nullptr;
    QString m_sfi_source;
};
