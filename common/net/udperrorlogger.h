#pragma once

#include "binaryoverudperrorlogger.h"
#include "nmeaoverudperrorlogger.h"

#include <QList>
#include <QObject>

// The network errors: NMEA datagrams and binary image datagrams over UDP.
class UdpErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit UdpErrorLogger(QObject* parent = nullptr);

    void increaseTotalOfType(NmeaOverUdpErrorType id);
    void increaseTotalOfType(BinaryOverUdpErrorType id);
    int getTotalOfType(NmeaOverUdpErrorType id) const;
    int getTotalOfType(BinaryOverUdpErrorType id) const;
    int getNmeaOverUdpTotal() const;
    int getBinaryOverUdpTotal() const;
    int getTotal() const;
    void resetAll();

    NmeaOverUdpErrorLogger* getNmeaLogger() const { return m_nmea; }
    BinaryOverUdpErrorLogger* getBinaryLogger() const { return m_binary; }

    // The 15 identifiers 70 to 84 in order; 78 and 84 stand for the totals.
    QList<int> getErrorIDs() const;
    // The count of each entry of getErrorIDs(), in the same order.
    QList<int> getErrorCounts() const;

private:
    // Entries 0-9 from the NMEA-over-UDP table, 10-14 from the binary one.
    static QList<int> combined(const QList<int>& nmea, const QList<int>& binary);

    NmeaOverUdpErrorLogger* m_nmea;
    BinaryOverUdpErrorLogger* m_binary;
};
