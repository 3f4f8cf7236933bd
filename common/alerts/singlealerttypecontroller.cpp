/*
 * Builds one alert type from a description line or from explicit values, and owns the BasicAlert
 * that carries its state. Both constructors register the controller and its alert with the
 * SignalExtender by name, and route the alert's state changes to the two sentence controllers.
 * Each action slot stores its source before it forwards the action to the alert. Clearing the
 * alert, or raising it with the heartbeat-missing source, asks for the alert's heartbeat monitor
 * to be removed.
 */
#include "singlealerttypecontroller.h"

#include "basicalert.h"
#include "settings/signalextender.h"

namespace
{
// The source under which a heartbeat supervision raises the alert again.
const char* const kHeartbeatMissing = "HeartbeatMissing";

// Field i of a description line, or the default when the line is too short.
template <typename T, typename Convert>
T fieldOr(const QList<QString>& fields, int index, T fallback, Convert convert)
{
    // Gives the converted field only when the line has it. For example, a line of five fields gets
    // the default for index 5.
    return fields.size() > index ? convert(fields.at(index)) : fallback;
}
} // namespace

// value() yields an empty string for an absent field, so the name and the text are empty when the
// line is that short.
SingleAlertTypeController::SingleAlertTypeController(QList<QString> description, QObject* parent)
    : QObject(parent)
    , m_readable_name(description.value(0))
    , m_alert_text(description.value(1))
{
    // Absent or non-numeric text gives identifier 0.
    const int identifier = description.value(2).toInt();
    const auto priority = fieldOr(description, 3, AlertEnums::Warning, AlertEnums::alertPriorityStringToEnum);
    const auto category = fieldOr(description, 4, AlertEnums::CatB, AlertEnums::alertCategoryStringToEnum);
    const auto escalation
        = fieldOr(description, 5, AlertEnums::WarningToWarning, AlertEnums::alertEscalationTypeStringToEnum);
    // Field 6 is skipped. A present field is true only for the exact text "true", while an absent
    // one defaults to true.
    const bool rectifiedNeedsAck
        = fieldOr(description, 7, true, [](const QString& text) { return text == QLatin1String("true"); });
    // An absent field gives 60, and non-numeric text gives 0.
    const int escalationTime = fieldOr(description, 8, 60, [](const QString& text) { return text.toInt(); });
    m_basic_alert
        = new BasicAlert(this, identifier, priority, category, escalation, rectifiedNeedsAck, escalationTime);
    registerWithExtender();
}

// The name serves as both the readable name and the alert text.
SingleAlertTypeController::SingleAlertTypeController(QString name, QObject* parent, int identifier,
    AlertEnums::AlertPriority priority, AlertEnums::AlertCategory category,
    AlertEnums::AlertEscalationType escalationType, bool rectifiedNeedsAcknowledge, int escalationTime)
    : QObject(parent)
    , m_readable_name(name)
    , m_alert_text(name)
{
    m_basic_alert = new BasicAlert(
        this, identifier, priority, category, escalationType, rectifiedNeedsAcknowledge, escalationTime);
    registerWithExtender();
}

void SingleAlertTypeController::registerWithExtender()
{
    SignalExtender* extender = SignalExtender::getInstance();
    // The alert is found under the controller's name plus "_basic_alert". For example, "Fire"
    // gives "Fire_basic_alert".
    const QString alertName = m_readable_name + QStringLiteral("_basic_alert");
    extender->registerObject(m_readable_name, this);
    extender->registerObject(alertName, m_basic_alert);
    // Qt's string form of a signature: the leading "2" marks a signal and the "1" in the targets
    // marks a slot.
    const QString signal = QStringLiteral("2alrStateChanged(int, int, AlertState)");
    extender->registerConnection(alertName, signal, QStringLiteral("AlfController"),
        QStringLiteral("1createAlfMessage(int, int)"), Qt::AutoConnection);
    extender->registerConnection(alertName, signal, QStringLiteral("AlrController"),
        QStringLiteral("1createAlrMessage(int, int)"), Qt::AutoConnection);
}

void SingleAlertTypeController::raiseAlert(QString source)
{
    // The source is stored before the alert acts, so actionSource() already names it while the
    // alert handles the call.
    m_action_source = source;
    m_basic_alert->raiseAlert();
    // A raise by the heartbeat supervision ends that supervision; raises from other sources leave
    // the monitor in place.
    if (source == QLatin1String(kHeartbeatMissing))
        emit removeMonitor(m_readable_name);
}

void SingleAlertTypeController::clearAlert(QString source)
{
    m_action_source = source;
    m_basic_alert->clearAlert();
    // Every clear removes the monitor, whatever its source.
    emit removeMonitor(m_readable_name);
}

void SingleAlertTypeController::acknowledgeAlert(QString source)
{
    m_action_source = source;
    m_basic_alert->acknowledgeAlert();
}

void SingleAlertTypeController::silenceAlert(QString source)
{
    m_action_source = source;
    m_basic_alert->silenceAlert();
}

void SingleAlertTypeController::transferResponsibility(QString source)
{
    m_action_source = source;
    m_basic_alert->transferResponsibility();
}

void SingleAlertTypeController::testAlert(QString source)
{
    m_action_source = source;
    m_basic_alert->testAlert();
}

void SingleAlertTypeController::stopTestAlert(QString source)
{
    m_action_source = source;
    m_basic_alert->stopTestAlert();
}

void SingleAlertTypeController::setAlertDeactivated(bool alertDeactivated)
{
    m_basic_alert->setAlertDeactivated(alertDeactivated);
}

void SingleAlertTypeController::setAlertState(bool state)
{
    m_basic_alert->setAlertOffState(state);
}

void SingleAlertTypeController::setAlertText(QString alertText)
{
    // The alert is told of a new text only when the text really differs.
    if (alertText == m_alert_text)
        return;
    m_alert_text = alertText;
    m_basic_alert->changeAlertText();
}
