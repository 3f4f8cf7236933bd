/*
 * Builds the communications record and creates its seven port records as children, each named
 * after the child property it fills.
 */
#include "escommunicationssetup.h"

ESCommunicationsSetup::ESCommunicationsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Each port record is given this record as its QObject parent, so it is deleted with it. Its
    // object name equals the child name declared in the header.
    m_NmeaPort1Setup = new ESPortSetup(this, QStringLiteral("NmeaPort1Setup"));
    m_NmeaPort2Setup = new ESPortSetup(this, QStringLiteral("NmeaPort2Setup"));
    m_NmeaPort3Setup = new ESPortSetup(this, QStringLiteral("NmeaPort3Setup"));
    m_UdpPortSetup = new ESPortSetup(this, QStringLiteral("UdpPortSetup"));
    m_AdditionalNmeaPort1Setup = new ESPortSetup(this, QStringLiteral("AdditionalNmeaPort1Setup"));
    m_AdditionalNmeaPort2Setup = new ESPortSetup(this, QStringLiteral("AdditionalNmeaPort2Setup"));
    m_AdditionalNmeaPort3Setup = new ESPortSetup(this, QStringLiteral("AdditionalNmeaPort3Setup"));
}

// Builds no port records, so only the working constructor fills the children.
ESCommunicationsSetup::ESCommunicationsSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// Like the default constructor, this ignores the record it is given.
ESCommunicationsSetup::ESCommunicationsSetup(const ESCommunicationsSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// The port setups keep the defaults of their definitions.
void ESCommunicationsSetup::setDifferentDefaultValues() {}
