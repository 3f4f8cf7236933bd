/*
 * Declares the UDP port's ten sentence toggles, one for each navigation sentence type. Their
 * internal names end in 4, continuing the serial ports' suffixes 1 to 3, so every port keeps
 * distinct keys for the same sentence. The display names stay bare, so the UDP page shows the same
 * labels as the serial pages. All ten are protected ON;off enums with no stated default.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Which navigation sentences the UDP port takes (0 ON, 1 off). Reserved: no part
// of the system creates it.
class ESPortUDPMessagesSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, VBW4, "type=enum name=VBW4 nameToDisplay=VBW enumList=ON;off isProtected=true")
    ES_FIELD(int, VTG4, "type=enum name=VTG4 nameToDisplay=VTG enumList=ON;off isProtected=true")
    ES_FIELD(int, GGA4, "type=enum name=GGA4 nameToDisplay=GGA enumList=ON;off isProtected=true")
    ES_FIELD(int, GLL4, "type=enum name=GLL4 nameToDisplay=GLL enumList=ON;off isProtected=true")
    ES_FIELD(int, VLW4, "type=enum name=VLW4 nameToDisplay=VLW enumList=ON;off isProtected=true")
    ES_FIELD(int, GSA4, "type=enum name=GSA4 nameToDisplay=GSA enumList=ON;off isProtected=true")
    ES_FIELD(int, GSV4, "type=enum name=GSV4 nameToDisplay=GSV enumList=ON;off isProtected=true")
    ES_FIELD(int, ROT4, "type=enum name=ROT4 nameToDisplay=ROT enumList=ON;off isProtected=true")
    ES_FIELD(int, THS4, "type=enum name=THS4 nameToDisplay=THS enumList=ON;off isProtected=true")
    ES_FIELD(int, HDT4, "type=enum name=HDT4 nameToDisplay=HDT enumList=ON;off isProtected=true")
public:
    ESPortUDPMessagesSetup(QObject* parent, const QString& name);
};
