/*
 * Constructor simply forwards parent and name to SetupSerializableClass.
 */
#include "esportudpmessagessetup.h"

ESPortUDPMessagesSetup::ESPortUDPMessagesSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
