/*
 * Runs the state machine of one alert. Raise, clear, acknowledge, silence and responsibility
 * transfer move it among the states. Most entries pass through enterState and stateUpdate, which
 * advance the revision counter and emit the change signals. A single-shot silence timer returns a
 * silenced alert to unacknowledged after 30 s, and an escalation timer is started on each entry to
 * active unacknowledged. Identifier 0 means switched off: a raise is refused, and a condition
 * reported while off is kept until an identifier is given.
 */
#include "basicalert.h"

#include <QTimer>

namespace
{
// After 99, the revision counter wraps to 1.
const int kSilenceMs = 30000;
const int kFirstNoticeDelayMs = 3000;
const int kHighestRevision = 99;
// After 9, the escalation counter wraps to 1.
const int kHighestEscalation = 9;
} // namespace

int BasicAlert::m_escaltionTime = 30;
// Instance numbers start at 1 and rise by one for each alert built, shared across all alerts.
int BasicAlert::m_nextInstanceNumber = 1;

BasicAlert::BasicAlert(QObject* parent, int identifier, AlertPriority priority, AlertCategory category,
    AlertEscalationType escalationType, bool rectifiedNeedsAcknowledge, int escalationTimeSeconds)
    : QObject(parent)
    , m_priority(priority)
    , m_base_priority(priority)
    , m_category(category)
    , m_escalation_type(escalationType)
    , m_identifier(identifier)
    , m_instance_number(m_nextInstanceNumber++)
    , m_rectified_needs_ack(rectifiedNeedsAcknowledge)
{
    // The signals carry the state by its short name, also across threads.
    qRegisterMetaType<AlertEnums::AlertState>("AlertState");
    // Static: each construction overwrites it, so the last alert built sets the escalation time
    // for all.
    m_escaltionTime = escalationTimeSeconds;
    m_silence_timer = new QTimer(this);
    m_silence_timer->setObjectName(QStringLiteral("silenceTimer"));
    m_silence_timer->setSingleShot(true);
    m_silence_timer->setInterval(kSilenceMs);
    connect(m_silence_timer, &QTimer::timeout, this, &BasicAlert::silenceTimeout);
}

bool BasicAlert::isAlarmOrWarning() const
{
    return m_priority == AlertEnums::Alarm || m_priority == AlertEnums::Warning;
}

void BasicAlert::stateUpdate()
{
    // silenceTimeout compares this count to tell whether an escalation produced a state update.
    ++m_update_count;
    // A raise from Normal zeroes the counter first, so the first announcement of a new condition
    // carries revision 1.
    if (++m_revision_counter > kHighestRevision)
        m_revision_counter = 1;
    m_change = true;
    if (m_sentence_change && m_identifier != 0)
        emit alrStateChanged(m_identifier, m_instance_number, m_state);
    // The display hears of a new alert only after a short delay; a clear
    // within that delay is then reported with the state of that moment.
    if (m_state == AlertEnums::ActiveUnacknowledged && m_previous_state == AlertEnums::Normal)
        QTimer::singleShot(kFirstNoticeDelayMs, this, &BasicAlert::delayedStateNotice);
    else
        emit stateChanged(m_identifier, m_instance_number, m_state);
}

void BasicAlert::delayedStateNotice()
{
    // Reports the state at the moment the delay ends, not the one at the raise.
    emit stateChanged(m_identifier, m_instance_number, m_state);
}

void BasicAlert::enterState(AlertState state)
{
    // The previous state lets stateUpdate tell a new alert (Normal to active unacknowledged) from
    // any other change.
    m_previous_state = m_state;
    m_state = state;
    m_sentence_change = true;
    stateUpdate();
}

void BasicAlert::enterActiveUnacknowledged()
{
    // Switched off: the state changes silently, with no timer, revision or signal.
    if (m_identifier == 0) {
        m_previous_state = m_state;
        m_state = AlertEnums::ActiveUnacknowledged;
        return;
    }
    if (!m_escalation_timer) {
        m_escalation_timer = new QTimer(this);
        m_escalation_timer->setObjectName(QStringLiteral("escalationTimer"));
        m_escalation_timer->setSingleShot(true);
        connect(m_escalation_timer, &QTimer::timeout, this, &BasicAlert::escalationTimeout);
    }
    // Each entry restarts the escalation interval. A time of 0 does not start it.
    if (m_escaltionTime != 0)
        m_escalation_timer->start(m_escaltionTime * 1000);
    enterState(AlertEnums::ActiveUnacknowledged);
}

void BasicAlert::enterNormal()
{
    // A deferred escalation belongs to the condition that has just ended; it
    // must not bring a cleared alert back.
    m_escalation_pending = false;
    enterState(AlertEnums::Normal);
    // The Normal state is announced under the lowered identifier first. Only then is the
    // identifier raised back, e.g. announce 3007, then return to 3008.
    if (m_identifier_shifted) {
        ++m_identifier;
        m_identifier_shifted = false;
    }
}

void BasicAlert::enterSilenced()
{
    // When stopTestAlert restores a silence, the silence timer is not restarted.
    const bool restoredByTest = m_state_before_test == AlertEnums::ActiveSilenced;
    enterState(AlertEnums::ActiveSilenced);
    if (!restoredByTest)
        m_silence_timer->start();
}

void BasicAlert::raiseStep()
{
    // From Normal, everything that belongs to one condition is reset: priority back to base, which
    // undoes an escalation, and both counters zeroed. Alerts already active ignore a repeated
    // raise.
    switch (m_state) {
    case AlertEnums::Normal:
        m_priority = m_base_priority;
        m_escalation_counter = 0;
        m_revision_counter = 0;
        m_sentence_change = true;
        m_silenced = false;
        m_escalation_pending = false;
        enterActiveUnacknowledged();
        break;
    case AlertEnums::RectifiedUnacknowledged:
        m_silenced = false;
        m_escalation_pending = false;
        m_sentence_change = true;
        enterActiveUnacknowledged();
        break;
    case AlertEnums::ActiveResponsibilityTransferred:
        enterActiveUnacknowledged();
        break;
    default:
        break;
    }
}

void BasicAlert::raiseAlert()
{
    // setAlertOffState records a condition for a switched-off alert instead.
    if (m_deactivated || m_identifier == 0)
        return;
    raiseStep();
}

void BasicAlert::clearAlert()
{
    switch (m_state) {
    case AlertEnums::ActiveUnacknowledged:
        // A caution goes straight to Normal whatever the flag. Silenced alerts check only the
        // flag, since only alarms and warnings can be silenced.
        if (isAlarmOrWarning() && m_rectified_needs_ack) {
            // Dropping the pending escalation keeps the end of a silence from escalating a
            // rectified alert.
            m_escalation_pending = false;
            enterState(AlertEnums::RectifiedUnacknowledged);
        } else {
            enterNormal();
        }
        break;
    case AlertEnums::ActiveSilenced:
        if (m_rectified_needs_ack) {
            m_escalation_pending = false;
            enterState(AlertEnums::RectifiedUnacknowledged);
        } else {
            enterNormal();
        }
        break;
    case AlertEnums::ActiveAcknowledged:
    case AlertEnums::ActiveResponsibilityTransferred:
        enterNormal();
        break;
    default:
        break;
    }
}

void BasicAlert::acknowledgeAlert()
{
    // Cautions are not acknowledged here.
    if (!isAlarmOrWarning())
        return;
    switch (m_state) {
    case AlertEnums::ActiveUnacknowledged:
    case AlertEnums::ActiveSilenced:
    case AlertEnums::ActiveResponsibilityTransferred:
        enterState(AlertEnums::ActiveAcknowledged);
        break;
    case AlertEnums::RectifiedUnacknowledged:
        enterNormal();
        break;
    default:
        break;
    }
}

void BasicAlert::silenceAlert()
{
    // A second silence while already silenced is ignored.
    if (!isAlarmOrWarning() || m_state != AlertEnums::ActiveUnacknowledged)
        return;
    m_silenced = true;
    enterSilenced();
}

void BasicAlert::transferResponsibility()
{
    if (!isAlarmOrWarning())
        return;
    switch (m_state) {
    case AlertEnums::ActiveUnacknowledged:
    case AlertEnums::ActiveSilenced:
    case AlertEnums::ActiveAcknowledged:
        enterState(AlertEnums::ActiveResponsibilityTransferred);
        break;
    case AlertEnums::RectifiedUnacknowledged:
        enterNormal();
        break;
    default:
        break;
    }
}

void BasicAlert::silenceTimeout()
{
    m_silence_timer->stop();
    m_silenced = false;
    m_sentence_change = true;
    // escalationTimeout returns early while the pending flag is set and outside the two active
    // states. That is why the flag is cleared and the state set back before the call.
    if (m_escalation_pending) {
        m_escalation_pending = false;
        m_state = AlertEnums::ActiveUnacknowledged;
        const quint64 updates = m_update_count;
        escalationTimeout();
        // An escalation that changes nothing (alarm to alarm) still ends the
        // silence: what was announced must follow the state.
        if (updates == m_update_count)
            stateUpdate();
        return;
    }
    // Only a still-silenced alert returns to unacknowledged. One acknowledged or cleared in the
    // meantime stays as it is.
    if (m_state == AlertEnums::ActiveSilenced) {
        m_state = AlertEnums::ActiveUnacknowledged;
        stateUpdate();
    }
}

void BasicAlert::escalationTimeout()
{
    if (m_escalation_timer)
        m_escalation_timer->stop();
    // A pending escalation already waits for the silence to end, so a second time-out adds
    // nothing.
    if (m_deactivated || m_escalation_type == AlertEnums::None || m_escalation_pending)
        return;
    if (m_state != AlertEnums::ActiveUnacknowledged && m_state != AlertEnums::ActiveSilenced)
        return;
    // While silenced, the escalation is postponed until the silence ends.
    if (m_silenced) {
        m_escalation_pending = true;
        return;
    }
    if (++m_escalation_counter > kHighestEscalation)
        m_escalation_counter = 1;
    switch (m_escalation_type) {
    // The escalation timer restarts, so a warning escalates again every interval.
    case AlertEnums::WarningToWarning:
        m_priority = AlertEnums::Warning;
        enterActiveUnacknowledged();
        break;
    // The warning is announced as Normal, then comes back as an alarm under the identifier one
    // lower, with fresh counters. Example: warning 3008 is cleared, then alarm 3007 is raised with
    // revision 1. Stopping the timer ends further escalation.
    case AlertEnums::WarningToAlarm:
        enterNormal();
        m_escalation_counter = 0;
        m_revision_counter = 0;
        if (!m_identifier_shifted) {
            --m_identifier;
            m_identifier_shifted = true;
        }
        m_priority = AlertEnums::Alarm;
        enterActiveUnacknowledged();
        if (m_escalation_timer)
            m_escalation_timer->stop();
        break;
    default:
        break;
    }
}

void BasicAlert::testAlert()
{
    // Forcing Normal without an announcement makes raiseStep take the full new-condition path.
    m_state_before_test = m_state;
    m_state = AlertEnums::Normal;
    raiseStep();
}

void BasicAlert::stopTestAlert()
{
    // Clear followed by acknowledge brings the test alert to Normal whatever its rectified
    // setting: a rectified-unacknowledged result is acknowledged to Normal. The state before the
    // test is then re-entered.
    clearAlert();
    acknowledgeAlert();
    switch (m_state_before_test) {
    case AlertEnums::ActiveUnacknowledged:
        raiseStep();
        break;
    case AlertEnums::ActiveSilenced:
        enterSilenced();
        break;
    case AlertEnums::ActiveAcknowledged:
    case AlertEnums::ActiveResponsibilityTransferred:
        enterState(m_state_before_test);
        break;
    default:
        break;
    }
    // Reset so that a later silence starts its timer normally.
    m_state_before_test = AlertEnums::Normal;
}

void BasicAlert::setAlertIdentifier(int alertIdentifier)
{
    // The alert is announced as Normal under its old identifier before it is zeroed. The previous
    // state keeps the state from before the switch-off.
    if (alertIdentifier == 0) {
        const AlertState remembered = m_state;
        enterNormal();
        m_identifier = 0;
        m_previous_state = remembered;
        return;
    }
    m_identifier = alertIdentifier;
    // A condition that arrived while switched off is raised now under the new identifier.
    if (m_raise_pending_while_off) {
        raiseStep();
        m_raise_pending_while_off = false;
    }
}

void BasicAlert::setEscaltionTime(int escaltionTime)
{
    m_escaltionTime = escaltionTime;
}

void BasicAlert::setAlertDeactivated(bool alertDeactivated)
{
    // The escalation is stopped and the condition is brought to Normal before the flag blocks
    // later raises and escalations.
    if (alertDeactivated) {
        if (m_escalation_timer)
            m_escalation_timer->stop();
        clearAlert();
        acknowledgeAlert();
    }
    m_deactivated = alertDeactivated;
}

void BasicAlert::clearNewChangePresentFlags()
{
    m_sentence_change = false;
    m_change = false;
}

void BasicAlert::setAlertOffState(bool normal)
{
    if (m_identifier == 0 && !normal)
        m_raise_pending_while_off = true;
}

void BasicAlert::changeAlertText()
{
    // Setting the previous state to the current one keeps stateUpdate from taking a text change
    // for a new alert, so the notice is immediate.
    m_previous_state = m_state;
    // A new revision is always announced; without the mark a text change
    // after the first sentence would count a revision nobody hears of.
    m_sentence_change = true;
    stateUpdate();
}
