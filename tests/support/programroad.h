#pragma once

#include <QObject>

#include <memory>

class EthernetInterfaces;
class NmeaController;
class Udp61162450Controller;
class socketInterface;

// One program's NMEA road over its real sockets, wired as the program's
// central object wires it: settings texts of the data root become
// "PZRWAVG" groups for the paired program, received datagrams go through
// the socket checks and the transport to the NMEA controller, and received
// settings lines reach the settings model. The role is the one the process
// runs as; the network namespace must already be entered.
class ProgramRoad : public QObject
{
    Q_OBJECT
public:
    ProgramRoad();
    ~ProgramRoad() override;

    NmeaController* nmeaController() const { return m_nmea.get(); }

private:
    std::unique_ptr<EthernetInterfaces> m_interfaces;
    std::unique_ptr<Udp61162450Controller> m_sockets;
    std::unique_ptr<socketInterface> m_interface;
    std::unique_ptr<NmeaController> m_nmea;
};
