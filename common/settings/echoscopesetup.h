/*
 * Declares six threshold fields, each a double marked changeable=false, with its unit, range and
 * default in its ES_FIELD string. Signal and noise limits are in mV within 0 to 65535, and SNR
 * differences are in dB within 0 to 100. By the defaults, the good signal limit (30) lies above
 * the decent one (10). The good noise limit (10) lies below the decent one (15), and the good SNR
 * difference (6) lies above the decent one (3).
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Quality limits of the echo scope ("ScopeSetup").
class EchoScopeSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, SignalMaxGood,
             "type=value name=SignalMaxGood nameToDisplay=Signal_Max_Good showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=30.0")
    ES_FIELD(double, SignalMaxDecent,
             "type=value name=SignalMaxDecent nameToDisplay=Signal_Max_Decent showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=10.0")
    ES_FIELD(double, NoiseLevelGood,
             "type=value name=NoiseLevelGood nameToDisplay=Noise_Level_Good showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=10.0")
    ES_FIELD(double, NoiseLevelDecent,
             "type=value name=NoiseLevelDecent nameToDisplay=Noise_Level_Decent showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=15.0")
    ES_FIELD(double, SnrGoodDiff,
             "type=value name=SnrGoodDiff nameToDisplay=SNR_Good showStatus=true unit=dB measurement=other changeable=false validator=float;0.0;100.0 isProtected=false defaultValue=6.0")
    ES_FIELD(double, SnrDecentDiff,
             "type=value name=SnrDecentDiff nameToDisplay=SNR_Decent showStatus=true unit=dB measurement=other changeable=false validator=float;0.0;100.0 isProtected=false defaultValue=3.0")
public:
    // Passes parent and record name unchanged to SetupSerializableClass.
    EchoScopeSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    EchoScopeSetup();
    // Ignores its argument, so nothing of the source is copied.
    EchoScopeSetup(const EchoScopeSetup& other);
};
