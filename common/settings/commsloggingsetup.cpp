/*
 * Creates the four logging child records, each parented to this object and named after its member.
 * The default and copy constructors create no children and name the object UNINITIALIZED.
 */
#include "commsloggingsetup.h"

CommsLoggingSetup::CommsLoggingSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    m_CommonLoggingSetup = new CommsLoggingCommonSetup(this, QStringLiteral("CommonLoggingSetup"));
    // Input and output logging share one type; only their object names tell them apart.
    m_InputLoggingSetup = new CommsPortLoggingSetup(this, QStringLiteral("InputLoggingSetup"));
    m_OutputLoggingSetup = new CommsPortLoggingSetup(this, QStringLiteral("OutputLoggingSetup"));
    m_ErrorLoggingSetup = new CommsErrorLoggingSetup(this, QStringLiteral("ErrorLoggingSetup"));
}

CommsLoggingSetup::CommsLoggingSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

CommsLoggingSetup::CommsLoggingSetup(const CommsLoggingSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
