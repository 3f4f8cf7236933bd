#pragma once

#include <QList>
#include <QObject>

class SerialReader;

// The board's three serial ports, created for the running program: the
// display opens none, the junction box opens its two NMEA ports and the
// transceiver line. The hardware start-up creates it and calls init() once.
class NmeaPorts : public QObject
{
    Q_OBJECT

public:
    explicit NmeaPorts(QObject* parent = nullptr);
    ~NmeaPorts() override;

    // Creates and opens the readers of this program; true when every port
    // that should open did (a port that fails does not stop the others).
    bool init();

    // The opened reader at the index, or null (logged) for an index outside them.
    SerialReader* getNmeaPort(int index) const;
    // The readers of this program by index (none in the display).
    QList<SerialReader*> ports() const { return m_openedPorts; }

    // The readers of ports index 0, 1 and 2 as created, opened or not.
    SerialReader* reader1() const { return m_reader1; }
    SerialReader* reader2() const { return m_reader2; }
    SerialReader* reader3() const { return m_reader3; }

private:
    bool openAll();

    SerialReader* m_reader1 = nullptr;
    SerialReader* m_reader2 = nullptr;
    SerialReader* m_reader3 = nullptr;
    QList<SerialReader*> m_openedPorts;
};
