/*
 * Declares the display unit's screen choices with field macros only, and inherits the base
 * constructors. Half of the descriptors carry isLocal=true: None, time mode, transducer,
 * connector, the history marks and both history range fields. The NMEA test fields, history
 * channel, scope and noise views do not. HistoryRange defaults to index 6, which is 500 m, 1600 ft
 * or 250 fathoms. That matches HistoryRangeValue's default of 500. ScopeRangeY is a float in mV
 * from 0.01 to 10000 and defaults to 20.
 */
#pragma once

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"

// Local choices of the display's other screens: time display, NMEA port test
// states, transducer and connector selection, history, scope and noise views.
class ESOtherLocalSettings : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, None, "type=enum name=None enumList=_ isLocal=true")
    ES_FIELD(int, TimeMode,
        "type=enum name=TimeMode nameToDisplay=Time_Mode showStatus=true enumList=UTC;Local;Other isLocal=true")
    ES_FIELD(int, NMEALoopTest, "type=enum name=NMEALoopTest nameToDisplay=NMEA_Loop_Test enumList=Start;Running")
    ES_FIELD(
        int, NmeaPort1Status, "type=enum name=NmeaPort1Status nameToDisplay=NMEA_Port_1 enumList=Not_Tested;Ok;Error")
    ES_FIELD(
        int, NmeaPort2Status, "type=enum name=NmeaPort2Status nameToDisplay=NMEA_Port_2 enumList=Not_Tested;Ok;Error")
    ES_FIELD(
        int, NmeaPort3Status, "type=enum name=NmeaPort3Status nameToDisplay=NMEA_Port_3 enumList=Not_Tested;Ok;Error")
    ES_FIELD(int, Transducer, "type=enum name=Transducer enumList=Fore;Aft isLocal=true")
    ES_FIELD(int, SelectedConnectorOnRuntimeScreen,
        "type=enum name=SelectedConnectorOnRuntimeScreen enumList=1;2 isLocal=true")
    ES_FIELD(int, ShowMarksOnHistoryScreen,
        "type=enum name=ShowMarksOnHistoryScreen nameToDisplay=Show_Marks enumList=None;Lines;Info;Full isLocal=true "
        "defaultValue=3")
    ES_FIELD(int, MarkTypeToShowOnHistoryScreen,
        "type=enum name=MarkTypeToShowOnHistoryScreen nameToDisplay=Mark_Type_To_Show "
        "enumList=Alr_and_Man;Basic;Other;All isLocal=true defaultValue=0 bidirectionalChange=false")
    ES_FIELD(double, HistoryRangeValue,
        "type=valueFromEnum name=HistoryRangeValue unit=m measurement=depth changeable=true isLocal=true "
        "validator=float;0;6000 defaultValue=500")
    ES_FIELD(int, HistoryRange,
        "type=enumWithDifferentUnits name=HistoryRange unit=m measurement=depth changeable=true isLocal=true "
        "enumList=10;20;50;100;200;400;500;1000 enumListMeters=10;20;50;100;200;400;500;1000 "
        "enumListFeet=30;60;150;300;600;1300;1600;3300 enumListFathoms=5;10;25;50;100;150;250;500 defaultValue=6")
    ES_FIELD(int, HistoryShowChannel,
        "type=enum name=HistoryShowChannel nameToDisplay=Show_Channel enumList=Channel_1;Channel_2")
    ES_FIELD(double, ScopeRangeY,
        "type=value name=ScopeRangeY nameToDisplay=Scope showStatus=true measurement=other validator=float;0.01;10000 "
        "defaultValue=20.0 unit=mV")
    ES_FIELD(int, NoiseResShowChannel,
        "type=enum name=NoiseResShowChannel nameToDisplay=Show_Channel enumList=Channel_1;Channel_2")
    ES_FIELD(int, NoiseResShowFreq, "type=enum name=NoiseResShowFreq nameToDisplay=Show_Frequency enumList=Low;High")
public:
    using LocalSerializableClass::LocalSerializableClass;
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESOtherLocalSettings()
        : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
    {
    }
    // Ignores the copied object and builds the reserved-name base, as the default constructor
    // above does.
    ESOtherLocalSettings(const ESOtherLocalSettings&)
        : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
    {
    }
};
