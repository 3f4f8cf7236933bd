/*
 * Constructors of the auxiliary I/O record. Each only hands a parent and a name to the base class.
 */
#include "esauxsetup.h"

// Working constructor. The fields and their defaults come from the header's descriptor strings.
ESAUXSetup::ESAUXSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESAUXSetup::ESAUXSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// Ignores the record it is given and builds the same reserved-name object as the default
// constructor.
ESAUXSetup::ESAUXSetup(const ESAUXSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
