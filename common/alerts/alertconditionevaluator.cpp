/*
 * Registers each evaluator with the signal extender under a name built from the alert name. When
 * it is connected, it also queues the wiring of its five signals to the alert type of that name.
 * changeAlertText forwards a text to that alert only when it differs from the last text sent.
 */
#include "alertconditionevaluator.h"

#include "settings/signalextender.h"

// Shared by all evaluators and raised by every construction, connected or not, so two connected
// evaluators of one alert still get distinct names.
int AlertConditionEvaluator::m_instanceID = 0;

AlertConditionEvaluator::AlertConditionEvaluator(
    const QString& alertName, const QString& actionSource, bool connectToAlert, QObject* parent)
    : QObject(parent)
    , m_alert_name(alertName)
    , m_action_source(actionSource)
    , m_connected_to_alert(connectToAlert)
{
    SignalExtender* extender = SignalExtender::getInstance();
    QString name = QStringLiteral("ConditionEvaluator") + alertName;
    if (connectToAlert)
        name += QString::number(m_instanceID);
    extender->registerObject(name, this);
    if (connectToAlert) {
        // The 2 and 1 prefixes are the ones Qt's SIGNAL and SLOT macros add; reportState reaches
        // the alert's setAlertState slot.
        const QList<QPair<const char*, const char*>> links = {
            { "2raiseAlert(QString)", "1raiseAlert(QString)" },
            { "2clearAlert(QString)", "1clearAlert(QString)" },
            { "2setAlertDeactivated(bool)", "1setAlertDeactivated(bool)" },
            { "2setAlertText(QString)", "1setAlertText(QString)" },
            { "2reportState(bool)", "1setAlertState(bool)" },
        };
        for (const auto& link : links)
            extender->registerConnection(
                name, QString::fromLatin1(link.first), alertName, QString::fromLatin1(link.second), Qt::AutoConnection);
    }
    ++m_instanceID;
}

void AlertConditionEvaluator::changeAlertText(const QString& text)
{
    if (text == m_alert_text)
        return;
    m_alert_text = text;
    emit setAlertText(text);
}
