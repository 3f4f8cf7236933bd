#include "echoscopesetup.h"

EchoScopeSetup::EchoScopeSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

EchoScopeSetup::EchoScopeSetup(const EchoScopeSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
