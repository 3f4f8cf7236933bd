#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Echogram mark command, dialog state, test commands and states, counters
// and the failures reported to the display ("OtherSettings").
class ESOtherSettings : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Mark,
             "type=enum name=Mark enumList=Mark;Mark bidirectionalChange=false")
    ES_FIELD(int, AutoTvgDialog,
             "type=enum name=AutoTvgDialog nameToDisplay=Auto_Tvg_Dialog enumList=Closed;Opened")
    ES_FIELD(int, PollingTest,
             "type=value isNumeric=true name=PollingTest validator=int;0;20000 defaultValue=0")
    ES_FIELD(int, NMEALoopTest,
             "type=enum name=NMEALoopTest nameToDisplay=NMEA_Loop_Test enumList=Start;Running")
    ES_FIELD(int, NmeaPort1Status,
             "type=enum name=NmeaPort1Status nameToDisplay=NMEA_Port_1 enumList=Not_Tested;Ok;Error")
    ES_FIELD(int, NmeaPort2Status,
             "type=enum name=NmeaPort2Status nameToDisplay=NMEA_Port_2 enumList=Not_Tested;Ok;Error")
    ES_FIELD(int, NmeaPort3Status,
             "type=enum name=NmeaPort3Status nameToDisplay=NMEA_Port_3 enumList=Not_Tested;Ok;Error")
    ES_FIELD(int, TransceiverPortStatus,
             "type=enum name=TransceiverPortStatus nameToDisplay=Transceiver_Port enumList=Not_Tested;Ok;Error")
    ES_FIELD(int, DateTimeReceivedCounter,
             "type=value name=DateTimeReceivedCounter nameToDisplay=Date_Time_Received_Counter defaultValue=0 validator=int;0;2147483647")
    ES_FIELD(int, TimeReceived,
             "type=enum name=TimeReceived nameToDisplay=Time_Received enumList=No;Yes")
    ES_FIELD(int, TKA100WindowsConnectedCounter,
             "type=value name=TKA100WindowsConnectedCounter nameToDisplay=TKA100WindowsConnectedCounter defaultValue=0 validator=int;0;2147483647")
    ES_FIELD(int, FailureReport,
             "type=enum name=FailureReport nameToDisplay=Failure_Report enumList=None;Setup_Save;Setup_Restore;Print_Hand_Off;Print_File_Write")
public:
    enum Failure { NoFailure = 0, SetupSaveFailed, SetupRestoreFailed, PrintHandOffFailed, PrintFileWriteFailed };

    ESOtherSettings(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESOtherSettings();
    ESOtherSettings(const ESOtherSettings& other);

    // Sends one failure to the display; the value held stays None, so that
    // no later whole setup or saved set reports it again.
    void reportFailure(Failure failure);
};
