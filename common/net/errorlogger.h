#pragma once

#include "nmea/nmeaerrortype.h"
#include "nmea/port.h"
#include "nmeaerrorlogger.h"
#include "udperrorlogger.h"

#include <QObject>

// The program's communication error counters: network datagram errors and
// sentence errors per NMEA port. Created on first use, never destroyed; not
// stored, so every count starts at zero with the process.
class ErrorLogger : public QObject
{
    Q_OBJECT
public:
    static ErrorLogger* instance();

    void increaseUdpTotalOfType(NmeaOverUdpErrorType id);
    void increaseUdpTotalOfType(BinaryOverUdpErrorType id);
    // Serial ports 1-3 count in their own logger; UDP counts in its logger
    // and as datagram error 74 (too long) or 76 (any other); other ports
    // are not counted.
    void increaseNmeaTotalOfTypeOverPort(NmeaErrorType type, Port port);

    int getUdpTotalOfType(NmeaOverUdpErrorType id) const;
    int getUdpTotalOfType(BinaryOverUdpErrorType id) const;
    int getNmeaOverUdpTotal() const;
    int getBinaryOverUdpTotal() const;
    int getUdpTotal() const;

    // -1 for a port without counters (or a type without counter).
    int getNmeaTotalOfTypeOverPort(NmeaErrorType type, Port port) const;
    int getNmeaTotalOverPort(Port port) const;
    // Sums over the three serial ports; -1 for a type without counter.
    int getSerialTotalOfType(NmeaErrorType type) const;
    int getSerialTotal() const;
    // The serial sums plus the UDP port's sentence errors.
    int getNmeaTotalOfType(NmeaErrorType type) const;
    int getNmeaTotal() const;
    // Serial sentence errors plus the network errors; the UDP port's
    // sentence errors are already in the network errors 74 and 76.
    int getTotal() const;

    // Zeroes every counter; the latest datagram error identifiers stay.
    void resetAll();

    UdpErrorLogger* getUdpLogger() const { return m_udp; }
    NmeaErrorLogger* getNmeaPort1Logger() const { return m_port1; }
    NmeaErrorLogger* getNmeaPort2Logger() const { return m_port2; }
    NmeaErrorLogger* getNmeaPort3Logger() const { return m_port3; }

private:
    ErrorLogger();
    NmeaErrorLogger* loggerOfPort(Port port) const;

    UdpErrorLogger* m_udp;
    NmeaErrorLogger* m_port1;
    NmeaErrorLogger* m_port2;
    NmeaErrorLogger* m_port3;
    NmeaErrorLogger* m_udp_port;
};
