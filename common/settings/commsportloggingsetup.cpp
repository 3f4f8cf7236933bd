/*
 * The named constructor forwards to the base. The default and copy constructors make an unparented
 * object named UNINITIALIZED and copy no field values.
 */
#include "commsportloggingsetup.h"

CommsPortLoggingSetup::CommsPortLoggingSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

CommsPortLoggingSetup::CommsPortLoggingSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

CommsPortLoggingSetup::CommsPortLoggingSetup(const CommsPortLoggingSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
