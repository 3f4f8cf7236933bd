/*
 * Declares the record for auxiliary input 4, the two auxiliary outputs, the relay output and the
 * two depth limits. Each field is one descriptor string giving its kind, display name, choices or
 * unit and range, and default. The relay's enumList is a shorter subset of the outputs' list. A
 * number stored for one list therefore cannot be read as the same function in the other; the relay
 * and AuxOutput2 both default to 7 over different lists. The depth ranges overlap between 50 and
 * 100 m, so each validator checks only its own field.
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Functions of the auxiliary input 4, the two auxiliary outputs and the relay
// output, and the depth limits of the limit outputs ("AUXSetup").
class ESAUXSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, AuxInput4,
             "type=enum name=AuxInput4 nameToDisplay=Aux_Input_4 enumList=AckCatBAlr+;AckCatBAlr-;AckAllAlr+;AckAllAlr-;SilenceAlr+;SilenceAlr-;SynchIn+;SynchIn-;SynchInNoAlr+;SynchInNoAlr-;MuteIn+;MuteIn-;MuteNoAlr+;MuteNoAlr-;Disabled defaultValue=12")
    ES_FIELD(int, AuxOutput1,
             "type=enum name=AuxOutput1 nameToDisplay=Aux_Output_1 enumList=PowerFailure;Ping+;Ping-;ShallowAlarm+;ShallowAlarm-;ShallAlrBeep+;ShallAlrBeep-;DeepAlarm+;DeepAlarm-;DeepAlrBeep+;DeepAlrBeep-;ShallDeepAlr+;ShallDeepAlr-;ShallDeepAlrBeep+;ShallDeepAlrBeep-;ShallDeepLimit+;ShallDeepLimit-;SynchOut+;SynchOut-;MuteConfirm+;MuteConfirm-;ReadyToPing+;ReadyToPing-;Disabled defaultValue=3")
    ES_FIELD(int, AuxOutput2,
             "type=enum name=AuxOutput2 nameToDisplay=Aux_Output_2 enumList=PowerFailure;Ping+;Ping-;ShallowAlarm+;ShallowAlarm-;ShallAlrBeep+;ShallAlrBeep-;DeepAlarm+;DeepAlarm-;DeepAlrBeep+;DeepAlrBeep-;ShallDeepAlr+;ShallDeepAlr-;ShallDeepAlrBeep+;ShallDeepAlrBeep-;ShallDeepLimit+;ShallDeepLimit-;SynchOut+;SynchOut-;MuteConfirm+;MuteConfirm-;ReadyToPing+;ReadyToPing-;Disabled defaultValue=7")
    ES_FIELD(int, AuxOutput3Relay,
             "type=enum name=AuxOutput3Relay nameToDisplay=Aux_Output_3_Relay enumList=PowerFailure;ShallowAlarm+;ShallAlrBeep+;DeepAlarm+;DeepAlrBeep+;ShallDeepAlr+;ShallDeepAlrBeep+;ShallDeepLimit+;MuteConfirm+;Disabled defaultValue=7")
    ES_FIELD(double, DeepLimit,
             "type=value name=DeepLimit nameToDisplay=Deep_Limit unit=m measurement=depth changeable=true validator=float;50.0;1000.0 defaultValue=500")
    ES_FIELD(double, ShallowLimit,
             "type=value name=ShallowLimit nameToDisplay=Shallow_Limit unit=m measurement=depth changeable=true validator=float;5.0;100.0 defaultValue=50")
public:
    // Working constructor. The parent and name go to the base unchanged, and the fields start from
    // their descriptors' defaults: deep limit 500 m and shallow limit 50 m.
    ESAUXSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESAUXSetup();
    // Ignores the record it is given and builds the same reserved-name object as the default
    // constructor.
    ESAUXSetup(const ESAUXSetup& other);
};
