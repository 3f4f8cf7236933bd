#include "heartbeatmonitorslist.h"

#include "responsibilityownerheartbeatmonitor.h"
#include "settings/signalextender.h"

HeartbeatMonitorsList::HeartbeatMonitorsList(QObject* parent)
    : QObject(parent)
{
}

ResponsibilityOwnerHeartbeatMonitor* HeartbeatMonitorsList::monitor(const QString& alert_name) const
{
    return m_monitors.value(alert_name, nullptr);
}

void HeartbeatMonitorsList::addMonitor(QString alert_name, QString source_talker, QString source_sfi)
{
    // The list is the parent, so monitors still waiting for their deferred
    // deletion go with it.
    auto* created = new ResponsibilityOwnerHeartbeatMonitor(alert_name, source_talker, source_sfi, this);
    removeMonitor(alert_name);
    m_monitors.insert(alert_name, created);
    SignalExtender::getInstance()->updateConnections();
}

void HeartbeatMonitorsList::removeMonitor(QString alert_name)
{
    ResponsibilityOwnerHeartbeatMonitor* old = m_monitors.take(alert_name);
    if (!old)
        return;
    // A monitor is removed from within its own evaluator's time-out; it is
    // silenced now and deleted once that call chain has returned.
    old->stop();
    old->deleteLater();
}
