/*
 * Declares ten two-state enum settings for the first serial port, one for each navigation sentence
 * type. Each spec string gives an internal name ending in 1, so the same sentence has a separate
 * key in every port class. The display name drops the digit, so all ports show identical labels.
 * Every field is marked protected and names no default, unlike the depth sentences in ESPortSetup,
 * which default to 1.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Which navigation sentences serial port 1 takes (0 ON, 1 off). Reserved: no part
// of the system creates it.
class ESPort1MessagesSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, VBW1, "type=enum name=VBW1 nameToDisplay=VBW enumList=ON;off isProtected=true")
    ES_FIELD(int, VTG1, "type=enum name=VTG1 nameToDisplay=VTG enumList=ON;off isProtected=true")
    ES_FIELD(int, GGA1, "type=enum name=GGA1 nameToDisplay=GGA enumList=ON;off isProtected=true")
    ES_FIELD(int, GLL1, "type=enum name=GLL1 nameToDisplay=GLL enumList=ON;off isProtected=true")
    ES_FIELD(int, VLW1, "type=enum name=VLW1 nameToDisplay=VLW enumList=ON;off isProtected=true")
    ES_FIELD(int, GSA1, "type=enum name=GSA1 nameToDisplay=GSA enumList=ON;off isProtected=true")
    ES_FIELD(int, GSV1, "type=enum name=GSV1 nameToDisplay=GSV enumList=ON;off isProtected=true")
    ES_FIELD(int, ROT1, "type=enum name=ROT1 nameToDisplay=ROT enumList=ON;off isProtected=true")
    ES_FIELD(int, THS1, "type=enum name=THS1 nameToDisplay=THS enumList=ON;off isProtected=true")
    ES_FIELD(int, HDT1, "type=enum name=HDT1 nameToDisplay=HDT enumList=ON;off isProtected=true")
public:
    ESPort1MessagesSetup(QObject* parent, const QString& name);
};
