#include "localdimmingsetup.h"

LocalDimmingSetup::LocalDimmingSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
}

LocalDimmingSetup::LocalDimmingSetup()
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

LocalDimmingSetup::LocalDimmingSetup(const LocalDimmingSetup&)
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
