/*
 * Builds one SingleAlertTypeController per comma-separated description line and wires each one's
 * monitor requests to a shared heartbeat monitor list. Lookups scan the alert types in description
 * order and stop at the first match where only one is wanted. The bulk acknowledge and silence
 * slots pass the command source unchanged to each alert type they select.
 */
#include "alertscontroller.h"

#include "basicalert.h"
#include "heartbeatmonitorslist.h"
#include "singlealerttypecontroller.h"
#include "settings/signalextender.h"

AlertsController::AlertsController(QList<QString> descriptionLines, QObject* parent)
    : QObject(parent)
    , m_monitors(new HeartbeatMonitorsList(nullptr))
{
    for (const QString& line : descriptionLines) {
        // Empty fields are kept so that field positions hold: "a,,b" gives three fields, not two.
        auto* alert = new SingleAlertTypeController(line.split(QLatin1Char(','), Qt::KeepEmptyParts), this);
        m_alerts.append(alert);
        connect(alert, &SingleAlertTypeController::addMonitor, m_monitors, &HeartbeatMonitorsList::addMonitor);
        connect(alert, &SingleAlertTypeController::removeMonitor, m_monitors, &HeartbeatMonitorsList::removeMonitor);
    }
    SignalExtender::getInstance()->registerObject(QStringLiteral("AlertsController"), this);
}

AlertsController::~AlertsController()
{
    // Alert types are deleted before the monitor list their signals are connected to; the monitor
    // list has no parent, so it is deleted by hand after them.
    qDeleteAll(m_alerts);
    m_alerts.clear();
    delete m_monitors;
}

SingleAlertTypeController* AlertsController::getAlertByName(const QString& name) const
{
    for (SingleAlertTypeController* alert : m_alerts)
        if (alert->alertReadableName() == name)
            return alert;
    return nullptr;
}

SingleAlertTypeController* AlertsController::getAlert(int index) const
{
    return index >= 0 && index < m_alerts.size() ? m_alerts.at(index) : nullptr;
}

QList<SingleAlertTypeController*> AlertsController::getAlertListByID(int identifier) const
{
    QList<SingleAlertTypeController*> found;
    for (SingleAlertTypeController* alert : m_alerts)
        if (alert->basicAlert()->alertIdentifier() == identifier)
            found.append(alert);
    return found;
}

QList<SingleAlertTypeController*> AlertsController::getAlertListByIDAndInstanceNumber(
    int identifier, int instance) const
{
    // Instance 0 means every alert type with the identifier; any other value, -1 included, must
    // equal an alert type's instance number exactly.
    if (instance == 0)
        return getAlertListByID(identifier);
    for (SingleAlertTypeController* alert : m_alerts) {
        const BasicAlert* basic = alert->basicAlert();
        if (basic->alertIdentifier() == identifier && basic->alertInstanceNumber() == instance)
            return { alert };
    }
    return {};
}

void AlertsController::ackAllAlerts(QString source)
{
    for (SingleAlertTypeController* alert : m_alerts)
        alert->acknowledgeAlert(source);
}

void AlertsController::silenceAllAlerts(QString source)
{
    for (SingleAlertTypeController* alert : m_alerts)
        alert->silenceAlert(source);
}

void AlertsController::ackCatB_and_CatC_Alerts(QString source)
{
    for (SingleAlertTypeController* alert : m_alerts)
        if (alert->basicAlert()->alertCategory() != AlertEnums::CatA)
            alert->acknowledgeAlert(source);
}

void AlertsController::ackAlertByText(QString source, QString alert_text)
{
    for (SingleAlertTypeController* alert : m_alerts) {
        if (alert->alertText() == alert_text) {
            alert->acknowledgeAlert(source);
            return;
        }
    }
}

void AlertsController::setEscalationTime(int esc_time)
{
    // Only the first alert type's BasicAlert receives the time; with no alert types nothing
    // happens.
    if (!m_alerts.isEmpty())
        m_alerts.first()->basicAlert()->setEscaltionTime(esc_time);
}
