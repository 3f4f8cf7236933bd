/*
 * Declares the third port's ten sentence toggles, matching the other port classes field for field.
 * The only difference is that every internal name ends in 3, while the display names stay bare.
 * That suffix keeps each setting's key apart from the same sentence on the other ports. All ten
 * are protected enums using the two-entry ON;off list, and none states a default.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Which navigation sentences serial port 3 takes (0 ON, 1 off). Reserved: no part
// of the system creates it.
class ESPort3MessagesSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, VBW3, "type=enum name=VBW3 nameToDisplay=VBW enumList=ON;off isProtected=true")
    ES_FIELD(int, VTG3, "type=enum name=VTG3 nameToDisplay=VTG enumList=ON;off isProtected=true")
    ES_FIELD(int, GGA3, "type=enum name=GGA3 nameToDisplay=GGA enumList=ON;off isProtected=true")
    ES_FIELD(int, GLL3, "type=enum name=GLL3 nameToDisplay=GLL enumList=ON;off isProtected=true")
    ES_FIELD(int, VLW3, "type=enum name=VLW3 nameToDisplay=VLW enumList=ON;off isProtected=true")
    ES_FIELD(int, GSA3, "type=enum name=GSA3 nameToDisplay=GSA enumList=ON;off isProtected=true")
    ES_FIELD(int, GSV3, "type=enum name=GSV3 nameToDisplay=GSV enumList=ON;off isProtected=true")
    ES_FIELD(int, ROT3, "type=enum name=ROT3 nameToDisplay=ROT enumList=ON;off isProtected=true")
    ES_FIELD(int, THS3, "type=enum name=THS3 nameToDisplay=THS enumList=ON;off isProtected=true")
    ES_FIELD(int, HDT3, "type=enum name=HDT3 nameToDisplay=HDT enumList=ON;off isProtected=true")
public:
    ESPort3MessagesSetup(QObject* parent, const QString& name);
};
