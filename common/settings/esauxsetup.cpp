#include "esauxsetup.h"

ESAUXSetup::ESAUXSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESAUXSetup::ESAUXSetup(const ESAUXSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
