#include "displaysystemtypesetup.h"

DisplaySystemTypeSetup::DisplaySystemTypeSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
}

// The record always lives in its own setup folder, whatever folder is asked.
void DisplaySystemTypeSetup::writeToFile(const QString&)
{
    LocalSerializableClass::writeToFile(directory());
}

void DisplaySystemTypeSetup::readFromFile(const QString&, const QStringList& excluded)
{
    LocalSerializableClass::readFromFile(directory(), excluded);
}
