#pragma once

#include "nmea/port.h"

#include <QMap>
#include <QSet>
#include <QString>

// Which received sentence types each kind of port accepts. A kind whose set
// is empty accepts every type; nothing in this product fills the sets.
class CommunicatiPortsInputConfiguration
{
public:
    enum PortType { SerialPortType = 0, UdpPortType = 1, SensorInputPortType = 2 };

    CommunicatiPortsInputConfiguration();

    bool isReceivedAtPort(const QString& type, int port) const;
    void setSensorInputPort(Port port) { m_sensor_input_port = port; }
    Port sensorInputPort() const { return m_sensor_input_port; }

private:
    PortType portTypeOf(int port) const;

    QMap<PortType, QSet<QString>> m_accepted_types;
    Port m_sensor_input_port = Serial_2;
    // The junction box tells its sensor input port from the other serial ports.
    bool m_sensor_input_separate = false;
};
