/*
 * The named constructor forwards to the base. The default and copy constructors give an unparented
 * object named UNINITIALIZED, and the copy takes no field values.
 */
#include "commsloggingcommonsetup.h"

CommsLoggingCommonSetup::CommsLoggingCommonSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

CommsLoggingCommonSetup::CommsLoggingCommonSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

CommsLoggingCommonSetup::CommsLoggingCommonSetup(const CommsLoggingCommonSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
