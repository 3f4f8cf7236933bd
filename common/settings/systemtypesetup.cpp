#include "systemtypesetup.h"

SystemTypeSetup::SystemTypeSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// The record always lives in its own setup folder, whatever folder is asked.
void SystemTypeSetup::writeToFile(const QString&)
{
    SetupSerializableClass::writeToFile(directory());
}

void SystemTypeSetup::readFromFile(const QString&, const QStringList& excluded)
{
    SetupSerializableClass::readFromFile(directory(), excluded);
}
