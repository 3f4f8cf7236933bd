#include "alrcontroller.h"

#include "settings/signalextender.h"

#include <QRegularExpression>

AlrController::AlrController(AlertsController* alerts, QObject* parent)
    : QObject(parent)
    , m_alerts(alerts)
{
    SignalExtender::getInstance()->registerObject(QStringLiteral("AlrController"), this);
}

int AlrController::alertIdentifierOfAck(const QString& ack_sentence)
{
    const int address_end = ack_sentence.indexOf(QLatin1Char(','));
    if (address_end < 0)
        return -1;
    QString field = ack_sentence.mid(address_end + 1);
    const int end = field.indexOf(QRegularExpression(QStringLiteral("[,*\\r\\n]")));
    if (end >= 0)
        field.truncate(end);
    bool ok = false;
    const int identifier = field.toInt(&ok);
    return ok ? identifier : -1;
}

void AlrController::handleAck(QString ack_body, QString source)
{
    handleAck(alertIdentifierOfAck(ack_body), source);
}

void AlrController::handleAck(int alert_identifier, QString ack_source)
{
    if (!m_communication_on || alert_identifier < 0)
        return;
    // Acknowledging needs the alert types of the alerts controller, which come
    // with the alert state machine.
    Q_UNUSED(m_alerts);
    Q_UNUSED(ack_source);
}
