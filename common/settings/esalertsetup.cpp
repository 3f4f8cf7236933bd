#include "esalertsetup.h"

ESAlertSetup::ESAlertSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESAlertSetup::ESAlertSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESAlertSetup::ESAlertSetup(const ESAlertSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
