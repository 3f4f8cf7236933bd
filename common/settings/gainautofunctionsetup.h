#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Settings of the automatic gain: signal-based control and its limits, and
// the highest gain step allowed above and below 50 m.
class GainAutoFunctionSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, SignalBasedAutoGain, "type=enum name=SignalBasedAutoGain enumList=ON;off")
    ES_FIELD(int, SignalMaxLowerLimitPercentage, "type=value name=SignalMaxLowerLimitPercentage unit=% defaultValue=2 validator=int;0;98 measurement=other changeable=false")
    ES_FIELD(int, SignalMaxUpperLimitPercentage, "type=value name=SignalMaxUpperLimitPercentage unit=% defaultValue=30 validator=int;2;100 measurement=other changeable=false")
    ES_FIELD(int, MaxGainAtLessThan50m, "type=enum name=MaxGainAtLessThan50m defaultValue=6 nameToDisplay=Max_Gain_At_Less_Than_50m showStatus=true enumList=1;2;3;4;5;6;7;8;9;10;11;12")
    ES_FIELD(int, MaxGainAt50m, "type=enum name=MaxGainAt50m defaultValue=8 nameToDisplay=Max_Gain_At_50m showStatus=true enumList=1;2;3;4;5;6;7;8;9;10;11;12")
public:
    GainAutoFunctionSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    GainAutoFunctionSetup();
    GainAutoFunctionSetup(const GainAutoFunctionSetup& other);
};
