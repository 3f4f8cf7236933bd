/*
 * Constructor simply forwards parent and name to SetupSerializableClass.
 */
#include "esportsetup.h"

ESPortSetup::ESPortSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
