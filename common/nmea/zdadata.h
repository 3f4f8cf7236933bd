#pragma once

#include "nmea/nmeafield.h"

#include <QDateTime>
#include <QObject>

// The date, time and local zone of a ZDA sentence.
class ZdaData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(Utc, "type=float validityLimit=15")
    NMEA_FIELD(Day, "type=int validityLimit=15")
    NMEA_FIELD(Month, "type=int validityLimit=15")
    NMEA_FIELD(Year, "type=int validityLimit=15")
    NMEA_FIELD(LocalHoursOffset, "type=int validityLimit=15")
    NMEA_FIELD(LocalMinutesOffset, "type=int validityLimit=15")
public:
    explicit ZdaData(QObject* parent = nullptr);

    // Date and hhmmss of the stored values in UTC, whole seconds; invalid when
    // a component is out of range.
    QDateTime getUtcDateTime() const;
    // Seconds to add to UTC for local time: the ZDA zone is what must be added
    // to local time to get UTC, so the sign is the opposite.
    int getUtcToLocSecsOffset() const;
    // The UTC time in the zone of that offset; invalid beyond +-14 hours.
    QDateTime getLocalDateTime() const;
    bool isDataValid() const;

signals:
    void signalDateTimeUpdated();
};
