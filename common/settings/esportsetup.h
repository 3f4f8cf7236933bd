#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Settings of one communication port: whether input is accepted, the baud
// rate, and which depth and alert sentences go out on it (0 ON, 1 off). The
// field names are the keys under which the senders look the sentences up.
class ESPortSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, InputEnabled, "type=enum name=InputEnabled nameToDisplay=Input_Enabled enumList=Yes;No isProtected=true")
    ES_FIELD(int, Baud, "type=enum name=Baud nameToDisplay=Baud enumList=4800;38400;115200 isProtected=true")
    ES_FIELD(int, DPT, "type=enum name=DPT nameToDisplay=DPT enumList=ON;off isProtected=true")
    ES_FIELD(int, PZRWDPT, "type=enum name=PZRWDPT nameToDisplay=PZRWDPT enumList=ON;off isProtected=true")
    ES_FIELD(int, DBS, "type=enum name=DBS nameToDisplay=DBS enumList=ON;off isProtected=true defaultValue=1")
    ES_FIELD(int, DBK, "type=enum name=DBK nameToDisplay=DBK enumList=ON;off isProtected=true defaultValue=1")
    ES_FIELD(int, DBT, "type=enum name=DBT nameToDisplay=DBT enumList=ON;off isProtected=true defaultValue=1")
    ES_FIELD(int, Alarm, "type=enum name=Alarm nameToDisplay=Alarm enumList=ON;off isProtected=true")
public:
    ESPortSetup(QObject* parent, const QString& name);
};
