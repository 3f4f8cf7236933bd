#pragma once

#include <QObject>
#include <QString>

class HeartbeatReceiver;
class TimeoutConditionEvaluator;

// Watches the heartbeats of the unit that took over one alert: when none
// has come from it for 61 ticks of the shared one-second timer, the alert
// is raised again with the source "HeartbeatMissing".
class ResponsibilityOwnerHeartbeatMonitor : public QObject
{
    Q_OBJECT
public:
    // An empty source SFI accepts heartbeats of the talker from any source.
    ResponsibilityOwnerHeartbeatMonitor(
        QString alertName, QString source_talker, QString source_sfi, QObject* parent);
    ~ResponsibilityOwnerHeartbeatMonitor() override;

    // The one receiver of the program, created on first use.
    static HeartbeatReceiver* getHertbeatReceiver();

    QString alertName() const { return m_alert_name; }
    QString sourceTalker() const { return m_source_talker; }
    QString sourceSfi() const { return m_source_sfi; }
    TimeoutConditionEvaluator* evaluator() const { return m_evaluator; }
    // Ends the supervision at once; the object itself may go later.
    void stop();

private slots:
    void heartbeatReceived(QString source_talker, QString source_sfi);

private:
    static HeartbeatReceiver* hertbeatReceiver;

    QString m_alert_name;
    QString m_source_talker;
    QString m_source_sfi;
    TimeoutConditionEvaluator* m_evaluator = nullptr;
};
