/*
 * Constructors only: the named one passes parent and name to the base; the default and copy ones
 * pass no parent and the reserved name, ignoring the copied object.
 */
#include "estransducerautofunctionssetup.h"

ESTransducerAutoFunctionsSetup::ESTransducerAutoFunctionsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESTransducerAutoFunctionsSetup::ESTransducerAutoFunctionsSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESTransducerAutoFunctionsSetup::ESTransducerAutoFunctionsSetup(const ESTransducerAutoFunctionsSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
