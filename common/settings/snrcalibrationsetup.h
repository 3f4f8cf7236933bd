/*
 * Declares the settings record of the signal-to-noise calibration. For each of two channels it
 * holds a manual depth and a Yes/No selection. It also holds five Ignore/Execute commands, a
 * Status whose enum runs from Waiting to Finished, a Progress from 0 to 100 %, and low and high
 * result texts for each channel, current and saved. Each ES_FIELD line gives the field's type and
 * name and a descriptor text of key=value pairs such as unit, validator, enumList and
 * defaultValue. ES_COMMAND_FIELD declares each command the same way, with its own descriptor. The
 * saved results carry a default text different from the current results.
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/commandfield.h"
#include "settings/settingsfield.h"

// State, commands and results of the signal-to-noise calibration
// ("SnrCalibSetup").
class SnrCalibrationSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, ManDepthCh1,
             "type=value name=ManDepthCh1 unit=m nameToDisplay=Manual_Depth_Ch_1 showStatus=true measurement=depth changeable=true defaultValue=0.0 validator=float;0.2;6000.0 alternativeText=Enter_Depth")
    ES_FIELD(double, ManDepthCh2,
             "type=value name=ManDepthCh2 unit=m nameToDisplay=Manual_Depth_Ch_2 showStatus=true measurement=depth changeable=true defaultValue=0.0 validator=float;0.2;6000.0 alternativeText=Enter_Depth")
    ES_FIELD(int, Ch1Selected,
             "type=enum name=Ch1Selected nameToDisplay=Ch1_Selected enumList=Yes;No")
    ES_FIELD(int, Ch2Selected,
             "type=enum name=Ch2Selected nameToDisplay=Ch2_Selected enumList=Yes;No")
    ES_COMMAND_FIELD(InitCalib,
             "type=enum name=InitCalib enumList=Ignore;Execute")
    ES_COMMAND_FIELD(GoToManualDepthEntry,
             "type=enum name=GoToManualDepthEntry enumList=Ignore;Execute")
    ES_COMMAND_FIELD(Start,
             "type=enum name=Start enumList=Ignore;Execute")
    ES_COMMAND_FIELD(Cancel,
             "type=enum name=Cancel enumList=Ignore;Execute")
    ES_COMMAND_FIELD(AcceptCalib,
             "type=enum name=AcceptCalib enumList=Ignore;Execute")
    ES_FIELD(int, Status,
             "type=enum name=Status showStatus=true enumList=Waiting;ChannelSelection;ManualDepthEntry;Ready;Running;Finished")
    ES_FIELD(int, Progress,
             "type=value name=Progress validator=int;0;100 unit=% defaultValue=0 measurement=other changeable=false")
    ES_FIELD(QString, Ch1LowResult,
             "type=value name=Ch1LowResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch1HighResult,
             "type=value name=Ch1HighResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch2LowResult,
             "type=value name=Ch2LowResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch2HighResult,
             "type=value name=Ch2HighResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch1LowSavedRes,
             "type=value name=Ch1LowSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch1HighSavedRes,
             "type=value name=Ch1HighSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch2LowSavedRes,
             "type=value name=Ch2LowSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
    ES_FIELD(QString, Ch2HighSavedRes,
             "type=value name=Ch2HighSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
public:
    // The constructor that builds a usable record: parent and name go unchanged to
    // SetupSerializableClass.
    SnrCalibrationSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    SnrCalibrationSetup();
    // Like the default constructor, this builds nothing from the other object. No field is copied,
    // and the new object gets the reserved name.
    SnrCalibrationSetup(const SnrCalibrationSetup& other);

    // The result character of a calibration status: "G", "D", "P", "U", "N";
    // any other status gives "N".
    static QString charFromResultStatus(int status);
};
