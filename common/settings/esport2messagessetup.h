/*
 * Declares the second port's ten sentence toggles, matching the first port's class field for
 * field. The only difference is that every internal name ends in 2, while the display names stay
 * bare. That suffix keeps each setting's key apart from the same sentence on the other ports. All
 * ten are protected enums using the two-entry ON;off list, and none states a default.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Which navigation sentences serial port 2 takes (0 ON, 1 off). Reserved: no part
// of the system creates it.
class ESPort2MessagesSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, VBW2, "type=enum name=VBW2 nameToDisplay=VBW enumList=ON;off isProtected=true")
    ES_FIELD(int, VTG2, "type=enum name=VTG2 nameToDisplay=VTG enumList=ON;off isProtected=true")
    ES_FIELD(int, GGA2, "type=enum name=GGA2 nameToDisplay=GGA enumList=ON;off isProtected=true")
    ES_FIELD(int, GLL2, "type=enum name=GLL2 nameToDisplay=GLL enumList=ON;off isProtected=true")
    ES_FIELD(int, VLW2, "type=enum name=VLW2 nameToDisplay=VLW enumList=ON;off isProtected=true")
    ES_FIELD(int, GSA2, "type=enum name=GSA2 nameToDisplay=GSA enumList=ON;off isProtected=true")
    ES_FIELD(int, GSV2, "type=enum name=GSV2 nameToDisplay=GSV enumList=ON;off isProtected=true")
    ES_FIELD(int, ROT2, "type=enum name=ROT2 nameToDisplay=ROT enumList=ON;off isProtected=true")
    ES_FIELD(int, THS2, "type=enum name=THS2 nameToDisplay=THS enumList=ON;off isProtected=true")
    ES_FIELD(int, HDT2, "type=enum name=HDT2 nameToDisplay=HDT enumList=ON;off isProtected=true")
public:
    ESPort2MessagesSetup(QObject* parent, const QString& name);
};
