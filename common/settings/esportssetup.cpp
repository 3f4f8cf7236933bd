/*
 * Constructor simply forwards parent and name to SetupSerializableClass.
 */
#include "esportssetup.h"

ESPortsSetup::ESPortsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
