#pragma once

#include "localserializableclass.h"
#include "settingsfield.h"

// The selected system type of the sibling speed-log products, kept as a
// display-local setup. Reserved: no part of the system creates it.
class DisplaySystemTypeSetup : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, WqmQv7SelectedSystemType, "type=enum name=WqmQv7SelectedSystemType nameToDisplay=System_Type onlyLongPress=true enumList=Auto;QM1100;QM1200;ZO7100 defaultValue=0")
public:
    DisplaySystemTypeSetup(QObject* parent, const QString& name);
    void writeToFile(const QString& directory) override;
    void readFromFile(const QString& directory, const QStringList& excluded) override;
};
