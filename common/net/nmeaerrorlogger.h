#pragma once

#include "nmea/nmeaerrortype.h"

#include <QObject>

// Counters of the sentence errors of one NMEA port, by error type 1 to 8.
class NmeaErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit NmeaErrorLogger(QObject* parent = nullptr);

    // Types outside 1 to 8 are ignored.
    void increaseTotalOfType(NmeaErrorType type);
    // -1 for a type outside 1 to 8.
    int getTotalOfType(NmeaErrorType type) const;
    int getTotal() const;
    void resetAll();

    static bool hasCounter(NmeaErrorType type);

private:
    static constexpr int kFirstType = 1;
    static constexpr int kTypeCount = 8;
    int m_counts[kTypeCount] = {};
};
