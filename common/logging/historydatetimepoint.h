/*
 * Declares a history point with two text properties, a date stamp and a time stamp. Their class
 * info marks both as non-numeric with zero-filled default texts, while the members themselves
 * start empty.
 */
#pragma once

#include "logging/historyserializableclass.h"

// Date and time of a history point: "dd-MM-yyyy" and "hh-mm-ss-zzz".
class HistoryDatetimePoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString DateStamp MEMBER m_DateStamp)
    Q_CLASSINFO("DateStamp", "type=value name=DateStamp isNumeric=false defaultValue=00-00-0000")
    Q_PROPERTY(QString TimeStamp MEMBER m_TimeStamp)
    Q_CLASSINFO("TimeStamp", "type=value name=TimeStamp isNumeric=false defaultValue=00-00-00-000")
public:
    explicit HistoryDatetimePoint(QObject* parent = nullptr);

    QString dateStamp() const { return m_DateStamp; }
    QString timeStamp() const { return m_TimeStamp; }

private:
    QString m_DateStamp;
    QString m_TimeStamp;
};
