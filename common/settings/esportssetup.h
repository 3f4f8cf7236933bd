#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Baud rates of the three serial ports (indices into 4800, 38400, 115200).
// Reserved: no part of the system creates it.
class ESPortsSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Baud1, "type=enum name=Baud1 nameToDisplay=Baud_1 enumList=4800;38400;115200 isProtected=true")
    ES_FIELD(int, Baud2, "type=enum name=Baud2 nameToDisplay=Baud_2 enumList=4800;38400;115200 isProtected=true")
    ES_FIELD(int, Baud3, "type=enum name=Baud3 nameToDisplay=Baud_3 enumList=4800;38400;115200 isProtected=true")
public:
    ESPortsSetup(QObject* parent, const QString& name);
};
