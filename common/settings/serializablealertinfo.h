#pragma once

#include "settings/runtimeserializableclass.h"
#include "settings/settingsfield.h"

#include <QDateTime>

// One alert as the junction box publishes it to the display ("Type_Alert"):
// state, category and priority (values of AlertEnums), counters, text and
// the time it last became active and unacknowledged.
class SerializableAlertInfo : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, AlertState, "type=runtime name=AlertState defaultValue=0")
    ES_FIELD(int, AlertCategory, "type=runtime name=AlertCategory defaultValue=0")
    ES_FIELD(int, AlertPriority, "type=runtime name=AlertPriority defaultValue=0")
    ES_FIELD(int, AlertInstanceNumber, "type=runtime name=AlertInstanceNumber defaultValue=1")
    ES_FIELD(int, EscalationCounter, "type=runtime name=EscalationCounter defaultValue=0")
    ES_FIELD(int, RevisionCounter, "type=runtime name=RevisionCounter defaultValue=0")
    ES_FIELD(QString, ActionSource, "type=runtime name=ActionSource defaultValue=")
    ES_FIELD(QString, AlertText, "type=runtime name=AlertText defaultValue=")
    ES_FIELD(QDateTime, TimeOfActiveUnack, "type=runtime name=TimeOfActiveUnack defaultValue=0")
    ES_FIELD(int, AlertPreviousState, "type=runtime name=AlertPreviousState defaultValue=0")
public:
    SerializableAlertInfo(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    SerializableAlertInfo();
    SerializableAlertInfo(const SerializableAlertInfo& other);

    // Used only by the display's alert sound rule.
    int m_buzzerEscalationCounter = 0;
    int m_buzzerRevisionCounter = 0;
};
