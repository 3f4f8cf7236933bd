#pragma once

#include "alertenums.h"

#include <QObject>

class QTimer;

// One alert instance of the bridge alert management scheme: its identifier,
// instance number, priority, category and escalation, the six alert states
// with their revision and escalation counters, and two signals for every
// change: alrStateChanged for the sentence builders, stateChanged for the
// publication to the display.
class BasicAlert : public QObject
{
    Q_OBJECT
public:
    // Short names: the signals' signatures are looked up as text by the
    // signal extender ("alrStateChanged(int, int, AlertState)").
    using AlertState = AlertEnums::AlertState;
    using AlertPriority = AlertEnums::AlertPriority;
    using AlertCategory = AlertEnums::AlertCategory;
    using AlertEscalationType = AlertEnums::AlertEscalationType;

    BasicAlert(QObject* parent, int identifier, AlertPriority priority, AlertCategory category,
        AlertEscalationType escalationType, bool rectifiedNeedsAcknowledge, int escalationTimeSeconds);

    AlertPriority alertPriority() const { return m_priority; }
    AlertPriority alertBasePriority() const { return m_base_priority; }
    AlertCategory alertCategory() const { return m_category; }
    AlertEscalationType alertEscalationType() const { return m_escalation_type; }
    int alertIdentifier() const { return m_identifier; }
    int alertInstanceNumber() const { return m_instance_number; }
    bool rectifiedNeedsAcknowledge() const { return m_rectified_needs_ack; }
    int escaletionCounter() const { return m_escalation_counter; }
    int revisionCounter() const { return m_revision_counter; }
    AlertState alertState() const { return m_state; }
    AlertState previousAlertState() const { return m_previous_state; }
    bool alrNewChangePresent() const { return m_sentence_change; }
    bool newChangePresent() const { return m_change; }
    bool alertDeactivated() const { return m_deactivated; }
    bool isInNormalCondition() const { return m_state == AlertEnums::Normal; }
    static int escaltionTime() { return m_escaltionTime; }

    void setAlertPriority(const AlertPriority& priority) { m_priority = priority; }
    void setAlertBasePriority(const AlertPriority& priority) { m_base_priority = priority; }
    void setAlertEscalationType(const AlertEscalationType& type) { m_escalation_type = type; }
    // A present condition reported while the alert is switched off is kept
    // and raised when an identifier is assigned.
    void setAlertOffState(bool normal);
    // A new text: a new revision and new sentences.
    void changeAlertText();

public slots:
    void raiseAlert();
    void clearAlert();
    void acknowledgeAlert();
    void silenceAlert();
    void transferResponsibility();
    void testAlert();
    void stopTestAlert();
    // 0 switches the alert off.
    void setAlertIdentifier(int alertIdentifier);
    // Seconds, shared by all alerts; 0: no escalation.
    void setEscaltionTime(int escaltionTime);
    void setAlertDeactivated(bool alertDeactivated);
    void clearNewChangePresentFlags();
    void setAlertCategory(AlertCategory category) { m_category = category; }
    void setAlertCategory(int category) { m_category = static_cast<AlertCategory>(category); }

signals:
    void stateChanged(int alert_identifier, int instance_number, AlertState state);
    void alrStateChanged(int alert_identifier, int instance_number, AlertState state);

private slots:
    void silenceTimeout();
    void escalationTimeout();
    void delayedStateNotice();

private:
    bool isAlarmOrWarning() const;
    void raiseStep();
    void enterState(AlertState state);
    void enterActiveUnacknowledged();
    void enterNormal();
    void enterSilenced();
    void stateUpdate();

    static int m_escaltionTime;
    static int m_nextInstanceNumber;

    AlertPriority m_priority;
    AlertPriority m_base_priority;
    AlertCategory m_category;
    AlertEscalationType m_escalation_type;
    int m_identifier;
    int m_instance_number;
    bool m_rectified_needs_ack;
    int m_escalation_counter = 0;
    int m_revision_counter = 1;
    bool m_silenced = false;
    bool m_escalation_pending = false;
    bool m_identifier_shifted = false;
    AlertState m_state = AlertEnums::Normal;
    AlertState m_previous_state = AlertEnums::Normal;
    bool m_raise_pending_while_off = false;
    bool m_sentence_change = false;
    bool m_change = false;
    bool m_deactivated = false;
    AlertState m_state_before_test = AlertEnums::Normal;
    QTimer* m_escalation_timer = nullptr;
    quint64 m_update_count = 0;
    // One silence timer, restarted by every silence, so that the end of an
    // earlier silence never cuts a later one short.
    QTimer* m_silence_timer = nullptr;
};

Q_DECLARE_METATYPE(AlertEnums::AlertState)
