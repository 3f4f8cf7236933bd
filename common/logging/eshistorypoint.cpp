/*
 * Serializes a point through the base class but changes the trailing separator only when the point
 * has no parent, and rebuilds the point's date and time from the timestamp texts.
 */
#include "eshistorypoint.h"

ESHistoryPoint::ESHistoryPoint(QObject* parent)
    : HistorySerializableClass(parent)
    , m_timestamp(new HistoryDatetimePoint(this))
    , m_generalData(new GeneralHistoryDataPoint(this))
{
    populateValidityHash(false);
}

QString ESHistoryPoint::serializePropertiesForFile()
{
    QString text = HistorySerializableClass::serializePropertiesForFile();
    // A point with no parent ends in ";" in file form, and its trailing comma is removed in
    // communication form.
    if (!parent() && text.endsWith(QLatin1Char(',')))
        text[text.size() - 1] = QLatin1Char(';');
    return text;
}

QString ESHistoryPoint::serializePropertiesForCommunication()
{
    QString text = HistorySerializableClass::serializePropertiesForCommunication();
    if (!parent() && text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QDateTime ESHistoryPoint::getDateTime() const
{
    const QDate date = QDate::fromString(m_timestamp->dateStamp(), QStringLiteral("dd-MM-yyyy"));
    // An unreadable date gives a null QDateTime. An unreadable time with a valid date falls back
    // to midnight.
    if (!date.isValid())
        return QDateTime();
    QTime time = QTime::fromString(m_timestamp->timeStamp(), QStringLiteral("hh-mm-ss-zzz"));
    if (!time.isValid())
        time = QTime(0, 0);
    return QDateTime(date, time, Qt::LocalTime);
}
