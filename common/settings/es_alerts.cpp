/*
 * Builds the junction box's eight alert records and keeps them in a list that screens read by
 * position after sorting. It also drives the display's own communication-failure alert through
 * raise, acknowledge and clear. The constructor creates each child by name, then fills the
 * validity hash, then lists the children. create() picks this class or ES_DisplayAlerts by the
 * program's role. Deserialization and the three communication-failure methods end by emitting
 * dataReceivedFromCommunication; clearAlertsOnDisplay does not.
 */
#include "settings/es_alerts.h"

#include "alerts/alertenums.h"
#include "settings/es_displayalerts.h"
#include "system/systeminformation.h"

ES_Alerts::ES_Alerts(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name, false)
{
    // The record's ID is the base's plus 4000, e.g. 7 becomes 4007.
    setID(getID() + 4000);
    setTypeTag(QStringLiteral("Type_Alert"));
    // Each child's name matches the first field of its descriptor line and its ES_CHILD member.
    m_AlarmShallow = new SerializableAlertInfo(this, QStringLiteral("AlarmShallow"));
    m_AlertDeep = new SerializableAlertInfo(this, QStringLiteral("AlertDeep"));
    m_AlertBottomLost = new SerializableAlertInfo(this, QStringLiteral("AlertBottomLost"));
    m_AlertSystemFailure = new SerializableAlertInfo(this, QStringLiteral("AlertSystemFailure"));
    m_AlertSystemInternalFailure = new SerializableAlertInfo(this, QStringLiteral("AlertSystemInternalFailure"));
    m_AlertPowerFailure = new SerializableAlertInfo(this, QStringLiteral("AlertPowerFailure"));
    m_AlertPowerReduction = new SerializableAlertInfo(this, QStringLiteral("AlertPowerReduction"));
    m_AlertUnsynchronizedClock = new SerializableAlertInfo(this, QStringLiteral("AlertUnsynchronizedClock"));
    // Runs only after all eight children exist; ES_DisplayAlerts runs it again once its ninth
    // child is added.
    populateValidityHash(true);
    // Starts in descriptor order; sortAlertListByPriority reorders this list in place, so
    // positions change over time.
    m_alert_list = { m_AlarmShallow, m_AlertDeep, m_AlertBottomLost, m_AlertSystemFailure, m_AlertSystemInternalFailure,
        m_AlertPowerFailure, m_AlertPowerReduction, m_AlertUnsynchronizedClock };
}

ES_Alerts::ES_Alerts()
    : RuntimeSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"), false)
{
}

ES_Alerts::ES_Alerts(const ES_Alerts&)
    : RuntimeSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"), false)
{
}

// The caller gets a new object. In the display it is an ES_DisplayAlerts behind the ES_Alerts
// pointer, so displayErrorAlert() returns its ninth alert.
ES_Alerts* ES_Alerts::create(QObject* parent, const QString& name)
{
    if (SystemInformation::instance().isSoftwareJB())
        return new ES_Alerts(parent, name);
    return new ES_DisplayAlerts(parent, name);
}

// Stores and emits on every call, even when the value is unchanged; the silence setter below does
// the same.
void ES_Alerts::setAckFromDisplay(const QString& value)
{
    m_AckFromDisplay = value;
    emit AckFromDisplayChanged(value);
}

void ES_Alerts::setSilenceAllFromDisplay(const bool& value)
{
    m_SilenceAllFromDisplay = value;
    emit SilenceAllFromDisplayChanged(value);
}

int ES_Alerts::getAlertCount()
{
    // Sorting here means a caller that reads the count and then walks getAlertByIndex sees the
    // current order. Calling getAlertByIndex first gives the order left by the last sort.
    sortAlertListByPriority();
    return m_alert_list.size();
}

SerializableAlertInfo* ES_Alerts::getAlertByIndex(int index) const
{
    // QList::value answers nullptr for any index outside 0..size-1, negatives included.
    return m_alert_list.value(index, nullptr);
}

bool ES_Alerts::deserializePropertiesFromCommunication(QString& text)
{
    const bool result = RuntimeSerializableClass::deserializePropertiesFromCommunication(text);
    // Emitted whether or not the text was accepted, so listeners refresh even after a failed
    // parse.
    emit dataReceivedFromCommunication();
    return result;
}

// Lower states first, then lower priority values, then the most recent
// activation; a silenced alert is never moved past by a comparison it leads,
// and a caution is never moved against an alert of another state.
void ES_Alerts::sortAlertListByPriority()
{
    const int n = m_alert_list.size();
    // Position i is compared with each later j. When a must go after b, move(i, j) puts a at j and
    // shifts the items between down by one, so the next j compares a new occupant of i. E.g. same
    // state, priority values 2 at i and 1 at j: a goes to j and the former i+1 item comes to i.
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const SerializableAlertInfo* a = m_alert_list.at(i);
            const SerializableAlertInfo* b = m_alert_list.at(j);
            bool moveA = false;
            // A silenced alert at i is never moved by its own comparison; it shifts only when an
            // earlier item is moved past it.
            if (a->getAlertState() == AlertEnums::ActiveSilenced) {
                moveA = false;
            } else if (a->getAlertState() == b->getAlertState()) {
                // With equal priorities, the older activation goes after: times 100 at i and 200
                // at j move the 100 one to j.
                if (a->getAlertPriority() != b->getAlertPriority())
                    moveA = a->getAlertPriority() > b->getAlertPriority();
                else
                    moveA = a->getTimeOfActiveUnack() < b->getTimeOfActiveUnack();
            } else if (a->getAlertPriority() == AlertEnums::Caution || b->getAlertPriority() == AlertEnums::Caution) {
                moveA = false;
            } else {
                moveA = a->getAlertState() > b->getAlertState();
            }
            if (moveA)
                m_alert_list.move(i, j);
        }
    }
}

void ES_Alerts::ackCommsToKX40FailureAlert()
{
    // In the junction box displayErrorAlert() is null, so only the signal goes out.
    if (SerializableAlertInfo* alert = displayErrorAlert()) {
        // Acknowledging and clearing each take one step, so the alert returns to Normal only after
        // both, in either order. ActiveUnacknowledged passes through ActiveAcknowledged or
        // RectifiedUnacknowledged on the way.
        if (alert->getAlertState() == AlertEnums::ActiveUnacknowledged)
            alert->setAlertState(AlertEnums::ActiveAcknowledged);
        else if (alert->getAlertState() == AlertEnums::RectifiedUnacknowledged)
            alert->setAlertState(AlertEnums::Normal);
    }
    emit dataReceivedFromCommunication();
}

void ES_Alerts::clearAlertsOnDisplay()
{
    // Alerts already Normal are left untouched, and unlike the comms-failure methods this emits no
    // signal.
    for (SerializableAlertInfo* alert : qAsConst(m_alert_list)) {
        if (alert->getAlertState() != AlertEnums::Normal)
            alert->setAlertState(AlertEnums::Normal);
    }
}

void ES_Alerts::raiseCommsToKX40FailureAlert()
{
    // Every listed alert, the display's own included, is reset first, so while the link is down
    // only the comms failure shows.
    for (SerializableAlertInfo* alert : qAsConst(m_alert_list))
        alert->setAlertState(AlertEnums::Normal);
    if (SerializableAlertInfo* alert = displayErrorAlert()) {
        // Text and priority are rewritten on each raise, replacing whatever the record held.
        alert->setAlertText(QStringLiteral("Comms Fail"));
        alert->setAlertPriority(AlertEnums::Warning);
        alert->setAlertState(AlertEnums::ActiveUnacknowledged);
    }
    emit dataReceivedFromCommunication();
}

void ES_Alerts::clearCommsToKX40FailureAlert()
{
    if (SerializableAlertInfo* alert = displayErrorAlert()) {
        if (alert->getAlertState() == AlertEnums::ActiveUnacknowledged)
            alert->setAlertState(AlertEnums::RectifiedUnacknowledged);
        else if (alert->getAlertState() == AlertEnums::ActiveAcknowledged)
            alert->setAlertState(AlertEnums::Normal);
    }
    emit dataReceivedFromCommunication();
}
