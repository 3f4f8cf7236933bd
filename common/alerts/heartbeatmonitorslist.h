#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class ResponsibilityOwnerHeartbeatMonitor;

// At most one heartbeat monitor per alert; owns them.
class HeartbeatMonitorsList : public QObject
{
    Q_OBJECT
public:
    explicit HeartbeatMonitorsList(QObject* parent);

    ResponsibilityOwnerHeartbeatMonitor* monitor(const QString& alert_name) const;
    int monitorCount() const { return m_monitors.size(); }

public slots:
    // Replaces an older monitor of the same alert.
    void addMonitor(QString alert_name, QString source_talker, QString source_sfi);
    void removeMonitor(QString alert_name);

private:
    QHash<QString, ResponsibilityOwnerHeartbeatMonitor*> m_monitors;
};
