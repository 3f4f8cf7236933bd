/*
 * Sorts each port into one of three kinds and checks a sentence type against that kind's accepted
 * set, which starts empty for all three kinds.
 */
#include "communicatiportsinputconfiguration.h"

#include "system/systeminformation.h"

CommunicatiPortsInputConfiguration::CommunicatiPortsInputConfiguration()
    : m_sensor_input_separate(SystemInformation::instance().isSoftwareJB())
{
    m_accepted_types.insert(SerialPortType, {});
    m_accepted_types.insert(UdpPortType, {});
    m_accepted_types.insert(SensorInputPortType, {});
}

CommunicatiPortsInputConfiguration::PortType CommunicatiPortsInputConfiguration::portTypeOf(int port) const
{
    if (port == UDP)
        return UdpPortType;
    // The sensor port counts as its own kind only in junction-box software; elsewhere it is
    // treated as serial.
    if (m_sensor_input_separate && port == m_sensor_input_port)
        return SensorInputPortType;
    return SerialPortType;
}

bool CommunicatiPortsInputConfiguration::isReceivedAtPort(const QString& type, int port) const
{
    const QSet<QString> accepted = m_accepted_types.value(portTypeOf(port));
    // For example, port UDP gives UdpPortType, whose set is empty, so every type is accepted.
    return accepted.isEmpty() || accepted.contains(type);
}
