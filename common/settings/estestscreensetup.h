/*
 * Declares the test-screen settings as field macros whose descriptor strings carry type, name,
 * enumeration list, validator range, unit, default and protection flags; the constructor and the
 * command-field test are its only code. An enum field stores the index into its enumList, and the
 * lists do not share one order. Nmea1MirrorToOutput and LedDepthIndication use off;ON, so 0 is
 * off, while LoggingToDisk, SensorMute and the Ch1/Ch2 pinging fields use ON;off, so 0 is on. So
 * Ch1PingingOn defaults to 0, which is on, and Ch2PingingOn defaults to 1, which is off. Check
 * each field's list before writing a number to it.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Service and test settings of the echo sounder: transceiver reboot
// bookkeeping, display page commands, service-screen values, input mirroring
// and the pinging of both channels. Setters store and emit on every call and
// check nothing: the command fields rely on an emission per write.
class ESTestScreenSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, RestartTransceiver, "type=enum name=RestartTransceiver enumList=Restart defaultValue=0")
    ES_FIELD(int, TransceiverRebootCounter, "type=value name=TransceiverRebootCounter defaultValue=0 validator=int;0;9999 measurement=other")
    ES_FIELD(int, ResetCounter, "type=enum name=ResetCounter enumList=Reset defaultValue=0")
    ES_FIELD(QString, CounterResetDateTime, "type=value name=CounterResetDateTime validator=regex;\\b((((([0-1]?\\d)|(2[0-8]))-((0?\\d)|(1[0-2])))|(29\\-((0?[1,3-9])|(1[0-2])))|(30-((0?[1,3-9])|(1[0-2])))|(31-((0?[13578])|(1[0-2]))))-((19\\d{2})|([2-9]\\d{3}))|(29\\-0?2-(((([2468][048])|([3579][26]))00)|(((19)|([2-9]\\d))(([2468]0)|([02468][48])|([13579][26]))))))[\\-](([01]?\\d)|(2[0-3]))(-[0-5]?\\d){1}\\b isNumeric=false defaultValue=01-01-2015-00-00")
    ES_FIELD(QString, TransceiverRebootDateTime, "type=value name=TransceiverRebootDateTime validator=regex;\\b((((([0-1]?\\d)|(2[0-8]))-((0?\\d)|(1[0-2])))|(29\\-((0?[1,3-9])|(1[0-2])))|(30-((0?[1,3-9])|(1[0-2])))|(31-((0?[13578])|(1[0-2]))))-((19\\d{2})|([2-9]\\d{3}))|(29\\-0?2-(((([2468][048])|([3579][26]))00)|(((19)|([2-9]\\d))(([2468]0)|([02468][48])|([13579][26]))))))[\\-](([01]?\\d)|(2[0-3]))(-[0-5]?\\d){1}\\b isNumeric=false defaultValue=01-01-2015-00-00")
    ES_FIELD(double, HoursSinceCounterReset, "type=value name=HoursSinceCounterReset validator=float;0.0;9999.0 unit=h defaultValue=-1.0 measurement=other")
    ES_FIELD(double, HoursSinceTransceiverReboot, "type=value name=HoursSinceTransceiverReboot validator=float;0.0;9999.0 unit=h defaultValue=-1.0 measurement=other")
    ES_FIELD(int, UpdateTransceiverRebootInfo, "type=enum name=UpdateTransceiverRebootInfo enumList=Update defaultValue=0")
    ES_FIELD(int, SensorChannelNumber, "type=enum name=SensorChannelNumber nameToDisplay=Current_Channel showStatus=true enumList=Channel_1;Channel_2 defaultValue=0")
    ES_FIELD(int, ActivePageOnScreen, "type=enum name=ActivePageOnScreen nameToDisplay=Active_Page_On_Screen showStatus=true enumList=A;B;C defaultValue=0")
    ES_FIELD(int, ChangePageOnScreen, "type=enum name=ChangePageOnScreen nameToDisplay=Change_Page_On_Screen showStatus=true enumList=Left;Right defaultValue=0")
    ES_FIELD(int, ChangePicSpeedOnScreen, "type=enum name=ChangePicSpeedOnScreen nameToDisplay=Change_PicSpeed_On_Screen showStatus=true enumList=Down;Up defaultValue=0")
    ES_FIELD(double, TestDepthLimitH, "type=value name=TestDepthLimitH validator=float;0.0;500.0 unit=m measurement=depth changeable=true defaultValue=205.0 isProtected=true")
    ES_FIELD(double, TestDepthLimitL, "type=value name=TestDepthLimitL validator=float;0.0;500.0 unit=m measurement=depth changeable=true defaultValue=195.0 isProtected=true")
    ES_FIELD(int, LedDepthIndication, "type=enum name=LedDepthIndication nameToDisplay=Led_Depth_Indication showStatus=true enumList=off;ON defaultValue=0 isProtected=true")
    ES_FIELD(int, LoadTestSettings, "type=enum name=LoadTestSettings nameToDisplay=Load_Test_Settings showStatus=true enumList=Load;Loading defaultValue=0 isProtected=true")
    ES_FIELD(int, ScopeScreenOpen, "type=enum name=ScopeScreenOpen nameToDisplay=Scope_Screen_Open showStatus=false enumList=off;ON defaultValue=0")
    ES_FIELD(int, Nmea1MirrorToOutput, "type=enum name=Nmea1MirrorToOutput nameToDisplay=NMEA1_Mirror showStatus=true enumList=off;ON defaultValue=0 isProtected=true")
    ES_FIELD(int, Nmea2MirrorToOutput, "type=enum name=Nmea2MirrorToOutput nameToDisplay=NMEA2_Mirror showStatus=true enumList=off;ON defaultValue=0 isProtected=true")
    ES_FIELD(int, Nmea3MirrorToOutput, "type=enum name=Nmea3MirrorToOutput nameToDisplay=NMEA3_Mirror showStatus=true enumList=off;ON defaultValue=0 isProtected=true")
    ES_FIELD(int, LoggingToDisk, "type=enum name=LoggingToDisk nameToDisplay=Logging_To_Disk enumList=ON;off defaultValue=0 isProtected=true")
    ES_FIELD(int, BitShift, "type=enum name=BitShift nameToDisplay=Bit_Shift enumList=0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15 defaultValue=7")
    ES_FIELD(int, PingingSequence, "type=enum name=PingingSequence nameToDisplay=Pinging_Sequence enumList=Continous;Single_ping defaultValue=0 isProtected=true")
    ES_FIELD(int, PingingMultiplexed, "type=enum name=PingingMultiplexed nameToDisplay=Pinging_Multiplexed enumList=Yes;No defaultValue=1")
    ES_FIELD(int, PingingUsingWaitState, "type=enum name=PingingUsingWaitState nameToDisplay=Using_Wait_State enumList=Yes;No defaultValue=1")
    ES_FIELD(int, UseSensorMutedAlert, "type=enum name=UseSensorMutedAlert nameToDisplay=Use_Sensor_Muted_Alert enumList=Yes;No defaultValue=0")
    ES_FIELD(int, SensorMute, "type=enum name=SensorMute nameToDisplay=Sensor_Mute enumList=ON;off defaultValue=1 isProtected=true")
    ES_FIELD(int, Ch1PingingOn, "type=enum name=Ch1PingingOn nameToDisplay=Ch1_pinging enumList=ON;off defaultValue=0 isProtected=true")
    ES_FIELD(int, Ch1PingingOnBeforeStandby, "type=enum name=Ch1PingingOnBeforeStandby nameToDisplay=Ch1_Pinging_Before_Standby enumList=ON;off defaultValue=0")
    ES_FIELD(int, Ch2PingingOn, "type=enum name=Ch2PingingOn nameToDisplay=Ch2_pinging enumList=ON;off defaultValue=1 isProtected=true")
    ES_FIELD(int, Ch2PingingOnBeforeStandby, "type=enum name=Ch2PingingOnBeforeStandby nameToDisplay=Ch2_Pinging_Before_Standby enumList=ON;off defaultValue=0")
    ES_FIELD(int, Ch1SinglePing, "type=enum name=Ch1SinglePing nameToDisplay=Ch1_single_ping enumList=Ping!;Pinging... defaultValue=0 isProtected=true")
    ES_FIELD(int, Ch2SinglePing, "type=enum name=Ch2SinglePing nameToDisplay=Ch2_single_ping enumList=Ping!;Pinging... defaultValue=0 isProtected=true")
    ES_FIELD(int, PingingFrequency, "type=enum name=PingingFrequency nameToDisplay=Pinging_Frequency enumList=Auto;Manual defaultValue=0 isProtected=true")
    ES_FIELD(int, PingDelay, "type=value name=PingDelay nameToDisplay=Ping_Delay showStatus=true measurement=other validator=int;500;10000 defaultValue=1000 isProtected=true")
public:
    // Sets m_date_time_format to day, month, year, hour and minute joined by hyphens, the same
    // layout as the two date-time defaults. It then writes 0 to the three NMEA mirror fields,
    // which their off;ON lists read as off, on every construction. Because these setters store and
    // emit on every call, the three changed signals fire from inside the constructor, while no
    // outside code can yet be connected to this object.
    ESTestScreenSetup(QObject* parent, const QString& name);

    // The comparison is exact and case-sensitive, so any other name gives false, including an
    // empty one or either name in another case. Both fields have two-entry lists (Left;Right and
    // Down;Up), so a written 0 or 1 picks the direction of the step.
    bool isCommandField(const QString& name) const override;

    // The form of CounterResetDateTime and TransceiverRebootDateTime.
    QString m_date_time_format;
};
