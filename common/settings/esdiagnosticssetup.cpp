/*
 * Constructors of the diagnostics record. The working one passes parent and name to the base; the
 * other two build the reserved-name object.
 */
#include "esdiagnosticssetup.h"

ESDiagnosticsSetup::ESDiagnosticsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESDiagnosticsSetup::ESDiagnosticsSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESDiagnosticsSetup::ESDiagnosticsSetup(const ESDiagnosticsSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
