/*
 * Declares one noise self-test result as setup fields, each described by a text of blank-separated
 * key=value items in the form PropertyDefinition reads. The noise fields hold millivolt values
 * from 0.0 to 65535.0 and are marked changeable=false; the Avg ones are what
 * NoiseSelfTestContainer compares when grading a channel. TestDateTime defaults to Not_Tested,
 * which the container treats as untested; any other text is read in the form yy_MMM_dd_(HH:mm:ss).
 * Enum defaults are indices into enumList: SensorFrequency 1 is 50 kHz and TestStatus 1 is Fail.
 * The raw and filtered integers have no nameToDisplay and take 0 to 65535.
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// The result of one noise self-test of one channel at one frequency.
class NoiseSelfTestResults : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, SensorFrequency,
             "type=enum name=SensorFrequency nameToDisplay=Frequency enumList=200;50 unit=kHz defaultValue=1 autoMode=true isProtected=false")
    ES_FIELD(double, InternalNoiseMin,
             "type=value name=InternalNoiseMin nameToDisplay=Internal_Noise_Min showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, InternalNoiseMax,
             "type=value name=InternalNoiseMax nameToDisplay=Internal_Noise_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, InternalNoiseAvg,
             "type=value name=InternalNoiseAvg nameToDisplay=Internal_Noise_Avg showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, InternalNoisePeakMax,
             "type=value name=InternalNoisePeakMax nameToDisplay=Internal_Noise_Peak_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, ExternalNoiseMin,
             "type=value name=ExternalNoiseMin nameToDisplay=External_Noise_Min showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, ExternalNoiseMax,
             "type=value name=ExternalNoiseMax nameToDisplay=External_Noise_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, ExternalNoiseAvg,
             "type=value name=ExternalNoiseAvg nameToDisplay=External_Noise_Avg showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, ExternalNoisePeakMax,
             "type=value name=ExternalNoisePeakMax nameToDisplay=External_Noise_Peak_Max showStatus=true unit=mV measurement=other changeable=false validator=float;0.0;65535.0 isProtected=false defaultValue=0.0")
    ES_FIELD(QString, TestDateTime,
             "type=value name=TestDateTime nameToDisplay=Test_Date_and_Time isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    ES_FIELD(QString, InternalNoiseFormattedResult,
             "type=value name=InternalNoiseFormattedResult nameToDisplay=Internal_Noise_[mV] isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    ES_FIELD(QString, ExternalNoiseFormattedResult,
             "type=value name=ExternalNoiseFormattedResult nameToDisplay=External_Noise_[mV] isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    ES_FIELD(int, RawInternalNoiseGain1,
             "type=value name=RawInternalNoiseGain1 measurement=other validator=int;0;65535 defaultValue=0")
    ES_FIELD(int, RawInternalNoiseGain12,
             "type=value name=RawInternalNoiseGain12 measurement=other validator=int;0;65535 defaultValue=0")
    ES_FIELD(int, FilteredInternalNoiseGain1,
             "type=value name=FilteredInternalNoiseGain1 measurement=other validator=int;0;65535 defaultValue=0")
    ES_FIELD(int, FilteredInternalNoiseGain12,
             "type=value name=FilteredInternalNoiseGain12 measurement=other validator=int;0;65535 defaultValue=0")
    ES_FIELD(int, TestStatus,
             "type=enum name=TestStatus nameToDisplay=Test_Status enumList=Ok;Fail defaultValue=1")
public:
    // NoiseSelfTestContainer makes four of these this way, as its own children, each named after
    // its field.
    NoiseSelfTestResults(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    NoiseSelfTestResults();
    // Nothing is taken from other; the copy gets the reserved name, as the default constructor
    // does.
    NoiseSelfTestResults(const NoiseSelfTestResults& other);
};
