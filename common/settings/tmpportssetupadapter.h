#pragma once

#include "nmea/port.h"

#include <QObject>
#include <QString>

#include <memory>

class CommunicatiPortsInputConfiguration;
class ESCommunicationsSetup;
class ESPortSetup;

// Answers which NMEA ports exist in the running program, what they are, and
// whether a sentence type may go out on a port, from the port setups of the
// communications setup. The display has the network port only; the junction
// box also has serial port 1 (input and output) and serial port 2 (input).
class TmpPortsSetupAdapter : public QObject
{
    Q_OBJECT
public:
    // setup is not owned; it must outlive the adapter.
    explicit TmpPortsSetupAdapter(ESCommunicationsSetup* setup, QObject* parent = nullptr);
    ~TmpPortsSetupAdapter() override;

    // Ports 0 .. portsCount() - 1 are walked by the senders.
    int portsCount() const;
    bool isPortValid(Port port) const;
    bool isPortInput(Port port) const;
    bool isPortOutput(Port port) const;
    bool isPortUdp(Port port) const;
    bool isPortSimpleSerial(Port port) const;
    bool isPortAdditionalSerial(Port port) const;

    // True when port is an output whose setup switches type "ON".
    bool isMessageEnabledAtPort(const QString& type, Port port) const;
    // Reception is not filtered per port.
    bool isMessageReceivingEnabledAtPort(const QString& type, int port) const;
    // The port's own input switch.
    bool isPortInputEnabled(Port port) const;

    void setSensorInputPort(Port port);

private:
    ESPortSetup* portSetup(Port port) const;

    ESCommunicationsSetup* m_setup = nullptr;
    std::unique_ptr<CommunicatiPortsInputConfiguration> m_input_configuration;
    // Chosen once from the program's role.
    bool m_junction_box = false;
};
