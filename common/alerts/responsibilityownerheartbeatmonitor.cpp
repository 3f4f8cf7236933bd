/*
 * Watches the heartbeats of one talker for one alert. Each matching HBT feeds a timeout evaluator
 * that only reports its state. The shared receiver, made on first use without a parent, passes
 * each heartbeat to all monitors. stop() detaches a monitor before its deferred deletion.
 */
#include "responsibilityownerheartbeatmonitor.h"

#include "heartbeatreceiver.h"
#include "timeoutconditionevaluator.h"
#include "settings/signalextender.h"

namespace
{
const int kMissingHeartbeatTicks = 61;
}

HeartbeatReceiver* ResponsibilityOwnerHeartbeatMonitor::hertbeatReceiver = nullptr;

HeartbeatReceiver* ResponsibilityOwnerHeartbeatMonitor::getHertbeatReceiver()
{
    // Created lazily with no parent; it is never deleted here.
    if (!hertbeatReceiver)
        hertbeatReceiver = new HeartbeatReceiver(nullptr);
    return hertbeatReceiver;
}

ResponsibilityOwnerHeartbeatMonitor::ResponsibilityOwnerHeartbeatMonitor(
    QString alertName, QString source_talker, QString source_sfi, QObject* parent)
    : QObject(parent)
    , m_alert_name(alertName)
    , m_source_talker(source_talker)
    , m_source_sfi(source_sfi)
    , m_evaluator(new TimeoutConditionEvaluator(alertName, QStringLiteral("HeartbeatMissing"), nullptr))
{
    m_evaluator->setOnlyReportAlertState(true);
    m_evaluator->setUseInternalCounter(true);
    m_evaluator->setTimeoutCountLimit(kMissingHeartbeatTicks);
    SignalExtender::getInstance()->updateConnections();
    connect(getHertbeatReceiver(), &HeartbeatReceiver::signalHeartbeatReceived, this,
        &ResponsibilityOwnerHeartbeatMonitor::heartbeatReceived);
}

ResponsibilityOwnerHeartbeatMonitor::~ResponsibilityOwnerHeartbeatMonitor()
{
    // The evaluator was built without a parent, so the monitor deletes it.
    delete m_evaluator;
}

void ResponsibilityOwnerHeartbeatMonitor::stop()
{
    disconnect(getHertbeatReceiver(), nullptr, this, nullptr);
    m_evaluator->setUseInternalCounter(false);
    // Blocked rather than disconnected: a disconnect would also cut the
    // destroyed() signal that takes the evaluator's name out of the registry.
    m_evaluator->blockSignals(true);
}

void ResponsibilityOwnerHeartbeatMonitor::heartbeatReceived(QString source_talker, QString source_sfi)
{
    // Heartbeats of other talkers are ignored. An empty SFI accepts the talker from any source.
    if (source_talker != m_source_talker)
        return;
    if (m_source_sfi.isEmpty() || source_sfi == m_source_sfi)
        m_evaluator->evaluateCondition(true);
}
