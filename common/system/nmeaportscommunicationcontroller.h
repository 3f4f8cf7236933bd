#pragma once

#include "net/nmeagroupinfo.h"

#include <QList>
#include <QObject>
#include <QString>

class CommunicationForwardingController;
class LoopTest;
class NmeaPorts;
class SerialReader;

// Between the serial NMEA port readers and the NMEA controller: every
// received line becomes a one-sentence group, outgoing groups are written to
// the port they name. While the loop test runs, received lines go to the
// test, outgoing groups are dropped, and the tested ports run at 4800 baud
// until the test ends.
class NmeaPortsCommunicationController : public QObject
{
    Q_OBJECT
public:
    NmeaPortsCommunicationController(NmeaPorts* ports, QObject* parent = nullptr);

    void setComsForwardingController(CommunicationForwardingController* controller) { m_forwarding = controller; }
    LoopTest* getLoopTest() const { return m_loop_test; }

public Q_SLOTS:
    void lineReceivedFromSerial(QString line, int port_index);
    void sendNmeaGroupOverSerialPort(NmeaGroupInfo group);
    void sendTestMessageOverSerialPort(QString text, int port_index);
    void preparePortsForLoopTest();
    void revertPortSettingsAfterLoopTest();

Q_SIGNALS:
    void receivedNmeaListFromSerial(NmeaGroupInfo group);

private:
    void createLoopTest();
    bool isLoopTestRunning() const;
    // The reader of the index, or none (silently) for an index without one.
    SerialReader* reader(int index) const;

    QList<int> m_saved_baud_rates;
    NmeaPorts* m_ports;
    CommunicationForwardingController* m_forwarding = nullptr;
    LoopTest* m_loop_test = nullptr;
    bool m_windows;
};
