/*
 * Builds ALR sentence bodies from the alert states and applies received ACK acknowledgements. A
 * single change goes out through createAlrMessage, and the 60 s timer sends the bodies of all
 * alerts not in Normal. Each body built clears that alert's change flags. Sending and ACK handling
 * both need the communication flag and an alert controller.
 */
#include "alrcontroller.h"

#include "alertscontroller.h"
#include "basicalert.h"
#include "singlealerttypecontroller.h"
#include "settings/signalextender.h"

#include <QRegularExpression>
#include <QTimer>

namespace
{
const int kListIntervalMs = 60000;

// Condition (A present, V not) and acknowledgement (A acknowledged, V not).
QString conditionLetters(AlertEnums::AlertState state)
{
    switch (state) {
    case AlertEnums::ActiveUnacknowledged:
    case AlertEnums::ActiveSilenced:
        return QStringLiteral(",A,V,");
    case AlertEnums::RectifiedUnacknowledged:
        return QStringLiteral(",V,V,");
    case AlertEnums::ActiveAcknowledged:
    case AlertEnums::ActiveResponsibilityTransferred:
        return QStringLiteral(",A,A,");
    default:
        return QStringLiteral(",V,A,");
    }
}
} // namespace

AlrController::AlrController(AlertsController* alerts, QObject* parent)
    : QObject(parent)
    , m_alerts(alerts)
    , m_list_timer(new QTimer(this))
{
    connect(m_list_timer, &QTimer::timeout, this, &AlrController::createAlrList);
    // The timer runs from construction whatever the communication flag is; createAlrList itself
    // checks the flag on each tick.
    m_list_timer->start(kListIntervalMs);
    SignalExtender::getInstance()->registerObject(QStringLiteral("AlrController"), this);
}

int AlrController::alertIdentifierOfAck(const QString& ack_sentence)
{
    // For "IIACK,123,..." the text after the first comma is cut at the next comma, asterisk or
    // line end, which gives 123. An empty field, as in "IIACK,,", fails toInt and yields -1.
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

QString AlrController::alrBody(SingleAlertTypeController* alert, int identifier)
{
    // Two empty leading fields, then the identifier, the two letters and the text. For example,
    // identifier 105 while acknowledged gives ",,105,A,A," followed by the text.
    return QStringLiteral(",,") + QString::number(identifier) + conditionLetters(alert->basicAlert()->alertState())
        + alert->alertText();
}

void AlrController::createAlrMessage(int alert_identifier, int alert_instance_number)
{
    if (!m_communication_on || !m_alerts)
        return;
    const QList<SingleAlertTypeController*> found
        = m_alerts->getAlertListByIDAndInstanceNumber(alert_identifier, alert_instance_number);
    if (found.isEmpty())
        return;
    SingleAlertTypeController* alert = found.first();
    BasicAlert* basic = alert->basicAlert();
    // An alert in Normal is sent only while it still has an unsent change, so its clear is
    // announced once. A Normal alert without a pending change produces nothing.
    if (basic->isInNormalCondition() && !basic->newChangePresent())
        return;
    const QString body = alrBody(alert, alert_identifier);
    basic->clearNewChangePresentFlags();
    emit alrSentenceContents(body);
}

void AlrController::createAlrList()
{
    if (!m_communication_on)
        return;
    QList<QString> bodies;
    if (m_alerts) {
        for (SingleAlertTypeController* alert : m_alerts->alerts()) {
            BasicAlert* basic = alert->basicAlert();
            // Alerts in Normal are left out of the periodic list.
            if (basic->isInNormalCondition())
                continue;
            bodies.append(alrBody(alert, basic->alertIdentifier()));
            basic->clearNewChangePresentFlags();
        }
    }
    // With no active alert, one placeholder body with an empty identifier and V,V still goes out,
    // so listeners receive a list every period.
    if (bodies.isEmpty())
        bodies.append(QStringLiteral(",,,V,V,"));
    emit alrListContents(bodies);
}

void AlrController::handleAck(QString ack_body, QString source)
{
    handleAck(alertIdentifierOfAck(ack_body), source);
}

void AlrController::handleAck(int alert_identifier, QString ack_source)
{
    // A failed parse (-1) arrives here and is dropped. Of the alerts with the identifier, only
    // those of category B are acknowledged.
    if (!m_communication_on || alert_identifier < 0 || !m_alerts)
        return;
    // ACK has no instance: every alert type with the identifier is meant.
    for (SingleAlertTypeController* alert : m_alerts->getAlertListByID(alert_identifier))
        if (alert->basicAlert()->alertCategory() == AlertEnums::CatB)
            alert->acknowledgeAlert(ack_source);
}
