/*
 * Owns the alerts controller and the two sentence controllers built on it, and switches the two
 * sentence families to opposite states.
 */
#include "systemalerts.h"

#include "alertscontroller.h"
#include "alfcontroller.h"
#include "alrcontroller.h"

SystemAlerts::SystemAlerts(QList<QString> descriptionLines, QObject* parent)
    : QObject(parent)
    , m_alerts(new AlertsController(descriptionLines, this))
    , m_alf(new AlfController(m_alerts, this))
    , m_alr(new AlrController(m_alerts, this))
{
}

SystemAlerts::~SystemAlerts()
{
    // The sentence controllers first: they use the alerts controller.
    delete m_alf;
    // Deleted by hand before QObject removes the children, so that this order holds.
    delete m_alr;
    delete m_alerts;
}

void SystemAlerts::setAlfAlertCommuication(bool on)
{
    m_alf_mode = on;
    m_alf->setAlfAlertCommunicationOn(on);
    // One call turns one family on and the other off.
    m_alr->setAlrAlertCommunicationOn(!on);
}
