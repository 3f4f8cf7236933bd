/*
 * Declares the option fields through macros whose descriptor strings give each field its type,
 * range, unit, labels and default. Fields declared with their own setter get validating setters in
 * the source file; the rest use the setters the macro generates. For enum fields defaultValue is a
 * list index. SwitchToDeepWaterTransAtRange defaults to index 6, which is 200 m, 650 ft or 100
 * fathoms. The shallow switch defaults to index 5, which is 150 m, 450 ft or 80 fathoms. Both
 * speed-of-sound values are plain numbers, not indices: they are bounded from 1300 to 1700 m/s and
 * default to 1500.
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Unit options ("OptionsSetup"): speed of sound, scale units, stored setup
// sets, transceiver identity and automatic-function switches. Texts that come
// from outside are refused when they would break a setup line (transceiver
// versions) or could name another folder than a set's own (setup set names).
class ESOptionsSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, VesselImage,
             "type=enum name=VesselImage nameToDisplay=Vessel_Image enumList=Cruise;Tanker;Offshore;Platform")
    ES_FIELD(int, Acoustics,
             "type=enum name=Acoustics enumList=Auto;Chirp;Continuous")
    ES_FIELD(int, SpeedOfSound,
             "type=enum name=SpeedOfSound nameToDisplay=Speed_Of_Sound enumList=Fixed;Temp_Adjust;User_Defined;Via_Nmea")
    ES_FIELD(int, CurrentSpeedOfSound,
             "type=value name=CurrentSpeedOfSound validator=int;1300;1700 unit=m/s measurement=speed changeable=false defaultValue=1500")
    ES_FIELD(int, SpeedOfSoundValue,
             "type=value name=SpeedOfSoundValue validator=int;1300;1700 unit=m/s measurement=speed changeable=false defaultValue=1500")
    ES_FIELD_OWN_SETTER(QString, SetupSave,
                        "type=value name=SetupSave nameToDisplay=Setup_Save isNumeric=false defaultValue=_ validator=regex;[A-z0-9]{2,20}")
    ES_FIELD(int, RequestAvailableSetupsList,
             "type=enum name=RequestAvailableSetupsList enumList=Ignore;Request")
    ES_FIELD_OWN_SETTER(QString, AvailableSetupsList,
                        "type=value name=AvailableSetupsList isNumeric=false defaultValue=_ validator=regex;x")
    ES_FIELD_OWN_SETTER(QString, SetupRestore,
                        "type=value name=SetupRestore nameToDisplay=Setup_Restore isNumeric=false defaultValue=_ validator=regex;x")
    ES_FIELD(int, ScalesSpeed,
             "type=enum name=ScalesSpeed nameToDisplay=Scales_Speed enumList=kn;m/s;mi/h")
    ES_FIELD(int, ScalesDepth,
             "type=enum name=ScalesDepth nameToDisplay=Scales_Depth enumList=m;ft;fm")
    ES_FIELD_OWN_SETTER(QString, TranscieverHardwareVersion,
                        "type=value name=TranscieverHardwareVersion nameToDisplay=Hardware_Version isNumeric=false defaultValue=Unknown validator=regex;x")
    ES_FIELD_OWN_SETTER(QString, TranscieverFirmwareVersion,
                        "type=value name=TranscieverFirmwareVersion nameToDisplay=Firmware_Version isNumeric=false defaultValue=Unknown validator=regex;x")
    ES_FIELD_OWN_SETTER(QString, TranscieverCommunicationProtocolVersion,
                        "type=value name=TranscieverCommunicationProtocolVersion nameToDisplay=Comm_Protocol_Version isNumeric=false defaultValue=Unknown validator=regex;x")
    ES_FIELD_OWN_SETTER(QString, TransceiverSerialNumber,
                        "type=value name=TransceiverSerialNumber nameToDisplay=Transceiver_Serial isNumeric=false showStatus=true isLocal=true defaultValue=Unknown validator=regex;x")
    ES_FIELD(int, PowerAt100Percent,
             "type=value name=PowerAt100Percent validator=int;1;40000 defaultValue=1500")
    ES_FIELD(double, TvgAt100Percent,
             "type=value name=TvgAt100Percent validator=int;1;50 defaultValue=20")
    ES_FIELD(int, AutoFunctions,
             "type=enum name=AutoFunctions nameToDisplay=Auto_Functions showStatus=true enumList=ON;off defaultValue=0 bidirectionalChange=false")
    ES_FIELD(int, RequestDefaultAutoSensorSettings,
             "type=enum name=RequestDefaultAutoSensorSettings nameToDisplay=Request_Default_Auto_Sensor_Settings showStatus=false enumList=Ignore;Request defaultValue=0 bidirectionalChange=false")
    ES_FIELD(int, SwitchChannelBasedOnDepth,
             "type=enum name=SwitchChannelBasedOnDepth nameToDisplay=Switch_Channel_Based_On_Depth showStatus=true enumList=ON;off defaultValue=1 bidirectionalChange=false")
    ES_FIELD(int, SwitchToDeepWaterTransAtRange,
             "type=enumWithDifferentUnits name=SwitchToDeepWaterTransAtRange nameToDisplay=Switch_to_Deep_Water_Transducer_at_Range unit=m measurement=depth changeable=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListFeet=15;30;60;150;300;450;650;800;950;1150;1300;1450;1600 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270 defaultValue=6 isProtected=true")
    ES_FIELD(int, SwitchToShallowWaterTransAtRange,
             "type=enumWithDifferentUnits name=SwitchToShallowWaterTransAtRange nameToDisplay=Switch_to_Shallow_Water_Transducer_at_Range unit=m measurement=depth changeable=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500 enumListFeet=15;30;60;150;300;450;650;800;950;1150;1300;1450;1600 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270 defaultValue=5 isProtected=true")
    ES_FIELD(int, PulseWidthAutoFunction,
             "type=enum name=PulseWidthAutoFunction nameToDisplay=Pulse_Width_Auto_Function showStatus=true enumList=ON;off defaultValue=0")
    ES_FIELD(int, FrequencyAutoFunction,
             "type=enum name=FrequencyAutoFunction nameToDisplay=Frequency_Auto_Function showStatus=true enumList=ON;off defaultValue=0")
public:
    // Also connects the request field's change signal to the private reset with a queued
    // connection, so each instance resets only its own requests.
    ESOptionsSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESOptionsSetup();
    // Ignores the other object and builds the base with the reserved name, like the default
    // constructor.
    ESOptionsSetup(const ESOptionsSetup& other);

private:
    // One-shot command: listeners see the request, the event loop then resets it.
    void resetDefaultAutoSensorRequest(int value);
};
