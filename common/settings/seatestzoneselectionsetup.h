/*
 * Declares a setup record of 27 fields: five identical groups, each with a selection enum, a
 * speed, a distance and one result enum per leg, then a total time and a total distance.
 * Declaration order is the order of whole-object text and the order
 * SerializableClass::readFromFile checks a short file against. A file whose entries run in order
 * from ZoneSelected1 to ZoneDistance2 and stop there is taken as cut; its last value is dropped
 * and the file is reported. A file with all 27 entries, or with names out of order, is applied as
 * it is. Selection enums take 0 or 1, result enums 0 to 4.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Up to five sea-trial speed zones, each run in two legs. Reserved: no part of
// the system creates it.
class SeaTestZoneSelectionSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, ZoneSelected1, "type=enum name=ZoneSelected1 nameToDisplay=Zone_Selected_1 enumList=Yes;No defaultValue=1")
    ES_FIELD(double, ZoneSpeed1, "type=value name=ZoneSpeed1 nameToDisplay=Zone_1_Speed unit=kn measurement=speed changeable=true validator=float;0.1;500.0 defaultValue=0.1")
    ES_FIELD(double, ZoneDistance1, "type=value name=ZoneDistance1 nameToDisplay=Zone_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
    ES_FIELD(int, ResultZ1L1, "type=enum name=ResultZ1L1 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ResultZ1L2, "type=enum name=ResultZ1L2 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ZoneSelected2, "type=enum name=ZoneSelected2 nameToDisplay=Zone_Selected_2 enumList=Yes;No defaultValue=1")
    ES_FIELD(double, ZoneSpeed2, "type=value name=ZoneSpeed2 nameToDisplay=Zone_2_Speed unit=kn measurement=speed changeable=true validator=float;0.1;500.0 defaultValue=0.1")
    ES_FIELD(double, ZoneDistance2, "type=value name=ZoneDistance2 nameToDisplay=Zone_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
    ES_FIELD(int, ResultZ2L1, "type=enum name=ResultZ2L1 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ResultZ2L2, "type=enum name=ResultZ2L2 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ZoneSelected3, "type=enum name=ZoneSelected3 nameToDisplay=Zone_Selected_3 enumList=Yes;No defaultValue=0")
    ES_FIELD(double, ZoneSpeed3, "type=value name=ZoneSpeed3 nameToDisplay=Zone_3_Speed unit=kn measurement=speed changeable=true validator=float;0.1;500.0 defaultValue=0.1")
    ES_FIELD(double, ZoneDistance3, "type=value name=ZoneDistance3 nameToDisplay=Zone_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
    ES_FIELD(int, ResultZ3L1, "type=enum name=ResultZ3L1 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ResultZ3L2, "type=enum name=ResultZ3L2 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ZoneSelected4, "type=enum name=ZoneSelected4 nameToDisplay=Zone_Selected_4 enumList=Yes;No defaultValue=1")
    ES_FIELD(double, ZoneSpeed4, "type=value name=ZoneSpeed4 nameToDisplay=Zone_4_Speed unit=kn measurement=speed changeable=true validator=float;0.1;500.0 defaultValue=0.1")
    ES_FIELD(double, ZoneDistance4, "type=value name=ZoneDistance4 nameToDisplay=Zone_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
    ES_FIELD(int, ResultZ4L1, "type=enum name=ResultZ4L1 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ResultZ4L2, "type=enum name=ResultZ4L2 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ZoneSelected5, "type=enum name=ZoneSelected5 nameToDisplay=Zone_Selected_5 enumList=Yes;No defaultValue=0")
    ES_FIELD(double, ZoneSpeed5, "type=value name=ZoneSpeed5 nameToDisplay=Zone_5_Speed unit=kn measurement=speed changeable=true validator=float;0.1;500.0 defaultValue=0.1")
    ES_FIELD(double, ZoneDistance5, "type=value name=ZoneDistance5 nameToDisplay=Zone_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
    ES_FIELD(int, ResultZ5L1, "type=enum name=ResultZ5L1 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(int, ResultZ5L2, "type=enum name=ResultZ5L2 enumList=NotDone;Good;Poor;Bad;Unknown")
    ES_FIELD(double, TotalTime, "type=value name=TotalTime nameToDisplay=Total_Time unit=min measurement=other changeable=false validator=float;0.0;5000.0 defaultValue=0.0")
    ES_FIELD(double, TotalDistance, "type=value name=TotalDistance nameToDisplay=Total_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
public:
    // The five zones are separate fields, not a list, so every zone speed and distance field
    // carries its own copy of the range 0.1 to 500.0.
    SeaTestZoneSelectionSetup(QObject* parent, const QString& name);
};
