/*
 * The named constructor passes its arguments to the base; the other two ignore theirs and take the
 * reserved name.
 */
#include "echoscopesetup.h"

EchoScopeSetup::EchoScopeSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

EchoScopeSetup::EchoScopeSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

EchoScopeSetup::EchoScopeSetup(const EchoScopeSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
