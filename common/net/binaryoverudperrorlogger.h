#pragma once

#include "erroridcounters.h"

#include <QList>
#include <QObject>

// Errors of binary image datagrams received over UDP.
enum BinaryOverUdpErrorType : int {
    BinaryImageLengthError = 80,
    BinaryImageIncompleteError = 81,
    BinaryDatagramHeaderError = 82,
    BinaryDatagramTooLongError = 83,
    // Not a counter: reads as the total of the binary counters.
    BinaryErrorTotal = 84
};

// Counters of the binary-over-UDP errors 80 to 84 (84 has none).
class BinaryOverUdpErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit BinaryOverUdpErrorLogger(QObject* parent = nullptr);

    void increaseTotalOfType(BinaryOverUdpErrorType id);
    int getTotalOfType(BinaryOverUdpErrorType id) const;
    int getTotal() const;
    // Ten times -1, then 80 .. 84: entry i belongs to identifier 70 + i.
    QList<int> getErrorIDs() const;
    QList<int> getErrorCounts() const;
    int getLatestErrorID() const;
    int getLatestErrorIDCount() const;
    void resetAll();

private:
    ErrorIdCounters m_counters;
};
