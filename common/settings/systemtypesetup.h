#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// The selected system type of the sibling speed-log products, kept as a shared
// setup. Reserved: no part of the system creates it.
class SystemTypeSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, WqmQv7SelectedSystemType, "type=enum name=WqmQv7SelectedSystemType nameToDisplay=System_Type onlyLongPress=true enumList=Auto;QM1100;QM1200;ZO7100 defaultValue=0")
public:
    SystemTypeSetup(QObject* parent, const QString& name);
    void writeToFile(const QString& directory) override;
    void readFromFile(const QString& directory, const QStringList& excluded) override;
};
