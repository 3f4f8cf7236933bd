#pragma once

#include "erroridcounters.h"

#include <QList>
#include <QObject>

// Errors of NMEA datagrams received over UDP.
enum NmeaOverUdpErrorType : int {
    UdpReservedError70 = 70,
    UdpTagBlockChecksumError = 71,
    UdpTagBlockParameterError = 72,
    UdpTagBlockFramingError = 73,
    UdpSentenceTooLongError = 74,
    UdpDatagramTooLongError = 75,
    UdpOtherSentenceError = 76,
    UdpReservedError77 = 77,
    // Not a counter: reads as the total of the NMEA-over-UDP counters.
    UdpNmeaErrorTotal = 78,
    UdpDatagramHeaderError = 79
};

// Counters of the NMEA-over-UDP errors 70 to 79 (78 has none).
class NmeaOverUdpErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit NmeaOverUdpErrorLogger(QObject* parent = nullptr);

    void increaseTotalOfType(NmeaOverUdpErrorType id);
    int getTotalOfType(NmeaOverUdpErrorType id) const;
    int getTotal() const;
    // 70 .. 79, then five times -1: entry i belongs to identifier 70 + i.
    QList<int> getErrorIDs() const;
    QList<int> getErrorCounts() const;
    int getLatestErrorID() const;
    int getLatestErrorIDCount() const;
    void resetAll();

private:
    ErrorIdCounters m_counters;
};
