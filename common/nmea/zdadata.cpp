/*
 * Turns the stored ZDA fields into a UTC date-time, a UTC-to-local offset in seconds and a local
 * date-time. The float UTC field holds hhmmss with an optional fraction, and division splits it
 * into hours, minutes and seconds. The zone fields become seconds with the opposite sign, and
 * getLocalDateTime combines both results.
 */
#include "zdadata.h"

#include "nmea/storefields.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"

#include <QTimeZone>

namespace {

int intValue(ValidatedProperty* field)
{
    // static_cast relies on the field being an integer field, as the NMEA_FIELD definitions
    // declare.
    return static_cast<ValidatedIntProperty*>(field)->getValue();
}

} // namespace

ZdaData::ZdaData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}

QDateTime ZdaData::getUtcDateTime() const
{
    const double utc = static_cast<ValidatedFloatProperty*>(m_Utc)->getValue();
    // Beyond 23:59:59 no time exists (and NaN or huge values cannot be cast).
    if (!(utc >= 0.0 && utc < 240000.0))
        return QDateTime();
    const qint64 wholeSeconds = static_cast<qint64>(utc);
    // For example, 123456.78 gives hours 12, whole seconds 123456, minutes 3456/100 = 34 and
    // seconds 56; the fraction is dropped.
    const QTime time(static_cast<int>(utc / 10000), static_cast<int>(wholeSeconds % 10000 / 100),
                     static_cast<int>(wholeSeconds % 100), 0);
    const QDate date(intValue(m_Year), intValue(m_Month), intValue(m_Day));
    // QDateTime would take an invalid time as midnight.
    if (!time.isValid() || !date.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

int ZdaData::getUtcToLocSecsOffset() const
{
    const int hours = intValue(m_LocalHoursOffset);
    const int minutes = intValue(m_LocalMinutesOffset);
    // The minutes take the hours' sign. Hours 2 and minutes 30 give -7200-1800 = -9000. Hours -5
    // and minutes 30 give 18000+1800 = 19800.
    return hours >= 0 ? -3600 * hours - 60 * minutes : -3600 * hours + 60 * minutes;
}

QDateTime ZdaData::getLocalDateTime() const
{
    // A QTimeZone built from an offset is invalid outside plus or minus 14 hours.
    const QTimeZone zone(getUtcToLocSecsOffset());
    if (!zone.isValid())
        return QDateTime();
    return getUtcDateTime().toTimeZone(zone);
}

bool ZdaData::isDataValid() const
{
    return StoreFields::allValid(this);
}
