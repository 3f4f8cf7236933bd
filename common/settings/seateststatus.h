/*
 * Declares a setup record of fourteen fields. They are enum positions of the trial, its leg, zone
 * and zone step, a zone speed and distance, and heading and speed instructions, each with a
 * stability state and an expected minimum and maximum. Every enum holds an index into its list,
 * not the list text. CurrentLeg accepts 0 and 1, so a received 2 is refused, and CurrentZone
 * accepts 0 to 4.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// State of the sea trial and the instructions shown to the operator. Reserved:
// no part of the system creates it.
class SeaTestStatus : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, MainStatus, "type=enum name=MainStatus nameToDisplay=Sea_Test_Status enumList=Waiting;Running;Finished")
    ES_FIELD(int, CurrentLeg, "type=enum name=CurrentLeg nameToDisplay=Current_Leg enumList=1;2")
    ES_FIELD(int, CurrentZone, "type=enum name=CurrentZone nameToDisplay=Current_Zone enumList=1;2;3;4;5")
    ES_FIELD(int, CurrentZoneStatus, "type=enum name=CurrentZoneStatus nameToDisplay=Current_Zone_Status enumList=Waiting;Running;Saving_Single_Leg_Results;Accepting_Zone_Calibration")
    ES_FIELD(double, CurrentZoneSpeed, "type=value name=CurrentZoneSpeed nameToDisplay=Current_Zone_Speed unit=kn measurement=speed changeable=true validator=float;0.1;500.0 defaultValue=0.1")
    ES_FIELD(double, CurrentZoneDistance, "type=value name=CurrentZoneDistance nameToDisplay=Zone_Distance unit=NM measurement=distance changeable=true validator=float;0.1;500.0 defaultValue=1.0")
    ES_FIELD(int, HdgCom, "type=enum name=HdgCom enumList=Keep_Current_Heading;Change_Heading_To;Stabilize_At_Desired_Heading;Keep_Fixed_Heading_Throughout_Leg_1;Reverse_Heading_From_Leg_1")
    ES_FIELD(int, HdgStabCom, "type=enum name=HdgStabCom enumList=Stable;Turning;Rotation_NA")
    ES_FIELD(double, ExpectedHdgMin, "type=value name=ExpectedHdgMin unit=° measurement=other changeable=true validator=float;0;360")
    ES_FIELD(double, ExpectedHdgMax, "type=value name=ExpectedHdgMax unit=° measurement=other changeable=true validator=float;0;360")
    ES_FIELD(int, SpeedCom, "type=enum name=SpeedCom enumList=Keep_Current_Speed;Increase_Speed_To;Decrease_Speed_To;Speed_NA_-_Keep_Fixed_At")
    ES_FIELD(int, SpeedStabCom, "type=enum name=SpeedStabCom enumList=Stable;Accelerating;Decelerating;Acceleration_NA")
    ES_FIELD(double, ExpectedSpeedMin, "type=value name=ExpectedSpeedMin unit=kn measurement=speed changeable=true validator=float;0.0;100.0")
    ES_FIELD(double, ExpectedSpeedMax, "type=value name=ExpectedSpeedMax unit=kn measurement=speed changeable=true validator=float;0.0;100.0")
public:
    // HdgCom has five options and SpeedCom four, so received indexes above 4 and 3 are refused.
    // The zone speed and distance definitions both give the range 0.1 to 500.0.
    SeaTestStatus(QObject* parent, const QString& name);
};
