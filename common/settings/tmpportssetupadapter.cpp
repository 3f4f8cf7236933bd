/*
 * Answers port queries for the running role by combining the junction-box flag, fixed at
 * construction, with the port setups held by the communications setup. The message and input
 * checks look up a port's setup through portSetup, so a port with no setup reads as disabled. The
 * sensor input choice is passed on to an owned input configuration.
 */
#include "tmpportssetupadapter.h"

#include "communicatiportsinputconfiguration.h"
#include "escommunicationssetup.h"
#include "esportsetup.h"
#include "system/systeminformation.h"

#include <QVariant>

namespace {
const int kPortsCount = 4;
const int kEnabled = 0;
// InputEnabled: Yes;No
const int kInputEnabledYes = 0;
}

TmpPortsSetupAdapter::TmpPortsSetupAdapter(ESCommunicationsSetup* setup, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_input_configuration(std::make_unique<CommunicatiPortsInputConfiguration>())
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
{
}

TmpPortsSetupAdapter::~TmpPortsSetupAdapter() = default;

int TmpPortsSetupAdapter::portsCount() const
{
    return kPortsCount;
}

bool TmpPortsSetupAdapter::isPortValid(Port port) const
{
    if (m_junction_box)
        return port == Serial_1 || port == Serial_2 || port == UDP;
    return port == UDP;
}

bool TmpPortsSetupAdapter::isPortInput(Port port) const
{
    return isPortValid(port);
}

bool TmpPortsSetupAdapter::isPortOutput(Port port) const
{
    // Serial 2 is valid but takes input only, so it is left out here.
    if (m_junction_box)
        return port == Serial_1 || port == UDP;
    return port == UDP;
}

bool TmpPortsSetupAdapter::isPortUdp(Port port) const
{
    return port == UDP;
}

bool TmpPortsSetupAdapter::isPortSimpleSerial(Port port) const
{
    return m_junction_box && (port == Serial_1 || port == Serial_2);
}

bool TmpPortsSetupAdapter::isPortAdditionalSerial(Port port) const
{
    Q_UNUSED(port)
    return false;
}

ESPortSetup* TmpPortsSetupAdapter::portSetup(Port port) const
{
    // With no communications setup, no port has a setup, and every check built on this answers
    // false.
    if (!m_setup)
        return nullptr;
    switch (port) {
    case Serial_1:
        return m_setup->getNmeaPort1Setup();
    case Serial_2:
        return m_setup->getNmeaPort2Setup();
    case Serial_3:
        return m_setup->getNmeaPort3Setup();
    case UDP:
        return m_setup->getUdpPortSetup();
    case Add_Serial_1:
        return m_setup->getAdditionalNmeaPort1Setup();
    case Add_Serial_2:
        return m_setup->getAdditionalNmeaPort2Setup();
    case Add_Serial_3:
        return m_setup->getAdditionalNmeaPort3Setup();
    }
    // Reached by a value outside the listed enumerators, which the callers here treat as a port
    // with no setup.
    return nullptr;
}

bool TmpPortsSetupAdapter::isMessageEnabledAtPort(const QString& type, Port port) const
{
    if (!isPortOutput(port))
        return false;
    const ESPortSetup* setup = portSetup(port);
    if (!setup)
        return false;
    // The sentence type is used as a Qt property name on the port setup, so a type with no such
    // property gives an invalid variant and reads as disabled; a value of 0 enables the type and 1
    // disables it.
    const QVariant value = setup->property(type.toLatin1().constData());
    if (!value.isValid())
        return false;
    bool converted = false;
    const int item = value.toInt(&converted);
    // A switch that holds no number is taken as "ON".
    return !converted || item == kEnabled;
}

bool TmpPortsSetupAdapter::isMessageReceivingEnabledAtPort(const QString& type, int port) const
{
    Q_UNUSED(type)
    Q_UNUSED(port)
    return true;
}

bool TmpPortsSetupAdapter::isPortInputEnabled(Port port) const
{
    const ESPortSetup* setup = portSetup(port);
    // A missing setup reads as input off; only the value 0 (Yes) counts as on.
    return setup && setup->getInputEnabled() == kInputEnabledYes;
}

void TmpPortsSetupAdapter::setSensorInputPort(Port port)
{
    m_input_configuration->setSensorInputPort(port);
}
