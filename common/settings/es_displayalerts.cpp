#include "es_displayalerts.h"

ES_DisplayAlerts::ES_DisplayAlerts(QObject* parent, const QString& name)
    : ES_Alerts(parent, name)
{
    m_AlertDisplayError = new SerializableAlertInfo(this, QStringLiteral("AlertDisplayError"));
    populateValidityHash(true);
    m_alert_list.append(m_AlertDisplayError);
}
