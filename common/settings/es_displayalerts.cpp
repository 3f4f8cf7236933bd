/*
 * After the base builds and lists the eight shared alerts, this adds the ninth, refills the
 * validity hash and appends the new alert last.
 */
#include "settings/es_displayalerts.h"

ES_DisplayAlerts::ES_DisplayAlerts(QObject* parent, const QString& name)
    : ES_Alerts(parent, name)
{
    m_AlertDisplayError = new SerializableAlertInfo(this, QStringLiteral("AlertDisplayError"));
    populateValidityHash(true);
    m_alert_list.append(m_AlertDisplayError);
}

ES_DisplayAlerts::ES_DisplayAlerts(const ES_DisplayAlerts& other)
    : ES_Alerts(other)
{
}

ES_DisplayAlerts::ES_DisplayAlerts()
    : ES_Alerts()
{
}
