/*
 * Only the named constructor forwards parent and name. The default and copy constructors make an
 * unparented object named UNINITIALIZED that copies nothing.
 */
#include "commserrorloggingsetup.h"

CommsErrorLoggingSetup::CommsErrorLoggingSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

CommsErrorLoggingSetup::CommsErrorLoggingSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

CommsErrorLoggingSetup::CommsErrorLoggingSetup(const CommsErrorLoggingSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
