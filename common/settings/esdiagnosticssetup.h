/*
 * Declares the diagnostics record as one flat list of fields, each defined by a descriptor string.
 * The string gives the field's kind (enum or value), display name, choices or unit and range,
 * default, and flags. The depth simulation and test controls come first, then the bottom-detection
 * tuning values, then the noise-detection tuning values, and last the logging level. Every field
 * except Source, NoiseSelfTest and FileLoggingImportance carries isProtected=true. Only the first
 * five fields, the simulation and test-alarm controls, carry showStatus=true.
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Service settings ("DiagnosticsSetup"): depth simulation, test alarm, noise
// self-test command and the tuning values of bottom and noise detection.
class ESDiagnosticsSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, SimulateDepth,
             "type=enum name=SimulateDepth nameToDisplay=Simulate_Depth showStatus=true enumList=off;Fixed;Changing;From_File isProtected=true")
    ES_FIELD(int, Source,
             "type=enum name=Source nameToDisplay=Source showStatus=true enumList=KX_40;Transciever*;External*")
    ES_FIELD(double, Depth,
             "type=value name=Depth unit=m nameToDisplay=Depth showStatus=true measurement=depth changeable=true validator=float;1.0;6000.0 isProtected=true")
    ES_FIELD(int, TestAlarm,
             "type=enum name=TestAlarm nameToDisplay=Test_Alarm showStatus=true enumList=Start;Stop isProtected=true")
    ES_FIELD(double, SimulationSpeed,
             "type=value name=SimulationSpeed nameToDisplay=Simulation_Speed showStatus=true measurement=other validator=float;1.0;1.0 defaultValue=1.0 unit=x isProtected=true")
    ES_FIELD(int, NoiseSelfTest,
             "type=enum name=NoiseSelfTest nameToDisplay=Noise_Self_Test enumList=Start;Running")
    ES_FIELD(int, UseSelfTestResults,
             "type=enum name=UseSelfTestResults nameToDisplay=Use_Self_Test_Results enumList=Yes;No defaultValue=1 isProtected=true")
    ES_FIELD(int, BottomDetectionMaxStartingIndexAtLowRange,
             "type=value name=BottomDetectionMaxStartingIndexAtLowRange measurement=other validator=int;1;2000 defaultValue=2000 isProtected=true")
    ES_FIELD(double, BottomDetectionWindowWidth,
             "type=value name=BottomDetectionWindowWidth measurement=other validator=float;0.1;10 defaultValue=1.1 isProtected=true")
    ES_FIELD(double, BottomDetectionNoiseLimitingFactor,
             "type=value name=BottomDetectionNoiseLimitingFactor measurement=other validator=float;0;10 defaultValue=1.0 isProtected=true")
    ES_FIELD(int, BottomDetectionSnrPowCorrection,
             "type=enum name=BottomDetectionSnrPowCorrection enumList=ON;off isProtected=true")
    ES_FIELD(double, BottomDetectionSnrBottomCorrection,
             "type=value name=BottomDetectionSnrBottomCorrection measurement=other unit=dB validator=float;0;40 defaultValue=6.0 isProtected=true")
    ES_FIELD(double, BottomDetectionStartIndexSnrCorrection,
             "type=value name=BottomDetectionStartIndexSnrCorrection measurement=other unit=dB validator=float;0;80 defaultValue=9.0 isProtected=true")
    ES_FIELD(int, BottomDetectionKalmanFilter,
             "type=enum name=BottomDetectionKalmanFilter enumList=ON;off isProtected=true")
    ES_FIELD(int, BottomDetectionRefineResult,
             "type=enum name=BottomDetectionRefineResult enumList=ON;off isProtected=true")
    ES_FIELD(int, BottomDetectionRefineResult2,
             "type=enum name=BottomDetectionRefineResult2 enumList=ON;off isProtected=true")
    ES_FIELD(int, BottomDetectionRefineInShallow,
             "type=enum name=BottomDetectionRefineInShallow enumList=Never;As_Deep isProtected=true")
    ES_FIELD(int, BottomDetectionRefineUsingRawData,
             "type=enum name=BottomDetectionRefineUsingRawData enumList=off;Low_Sens;Med_Sens;High_Sens defaultValue=1 isProtected=true")
    ES_FIELD(int, BottomDetectionInterferenceReduction,
             "type=enum name=BottomDetectionInterferenceReduction enumList=ON;off isProtected=true")
    ES_FIELD(int, BottomDetectionAlternativeFilter,
             "type=enum name=BottomDetectionAlternativeFilter enumList=ON;off isProtected=true")
    ES_FIELD(int, BottomDetectionRefinementSensitivity,
             "type=enum name=BottomDetectionRefinementSensitivity enumList=Very_Low;Low;Medium;High;Very_High defaultValue=3 isProtected=true")
    ES_FIELD(double, BottomDetectionMaxDepthTest,
             "type=value name=BottomDetectionMaxDepthTest measurement=depth unit=m validator=float;0.0;10000.0 defaultValue=10000.0 isProtected=true")
    ES_FIELD(int, BottomDetectionAboutToLoseBottomLimit,
             "type=value name=BottomDetectionAboutToLoseBottomLimit measurement=other validator=int;0;20 defaultValue=4 isProtected=true")
    ES_FIELD(int, BottomDetectionLostBottomLimit,
             "type=value name=BottomDetectionLostBottomLimit measurement=other validator=int;4;20 defaultValue=14 isProtected=true")
    ES_FIELD(int, BottomDetectionMinNumberOfNonZeroWindows,
             "type=value name=BottomDetectionMinNumberOfNonZeroWindows measurement=other validator=int;1;12 defaultValue=6 isProtected=true")
    ES_FIELD(int, BottomDetectionBlankingAsStartIndex,
             "type=enum name=BottomDetectionBlankingAsStartIndex enumList=Always;Shallow_Range;Never defaultValue=1 isProtected=true")
    ES_FIELD(int, BottomDetectionAmplifyShallowestIndex,
             "type=enum name=BottomDetectionAmplifyShallowestIndex enumList=Always;Shallow_Range;Never defaultValue=1 isProtected=true")
    ES_FIELD(int, DptMax,
             "type=enum name=DptMax enumList=ABS_MAX;15_min;Current defaultValue=0 isProtected=true")
    ES_FIELD(int, NoiseDetectionDisplayNoiseRemoval,
             "type=enum name=NoiseDetectionDisplayNoiseRemoval enumList=ON;off defaultValue=0 isProtected=true")
    ES_FIELD(int, NoiseDetectionNumberOfLevels,
             "type=value name=NoiseDetectionNumberOfLevels measurement=other validator=int;1;10000 defaultValue=5000 isProtected=true")
    ES_FIELD(int, NoiseDetectionMinNumberOfLevels,
             "type=value name=NoiseDetectionMinNumberOfLevels measurement=other validator=int;1;5000 defaultValue=200 isProtected=true")
    ES_FIELD(int, NoiseDetectionGroupWidth,
             "type=value name=NoiseDetectionGroupWidth measurement=other validator=int;1;50 defaultValue=10 isProtected=true")
    ES_FIELD(double, NoiseDetectionMinPercentageOfGroups,
             "type=value name=NoiseDetectionMinPercentageOfGroups measurement=other validator=float;0.05;0.95 defaultValue=0.2 isProtected=true")
    ES_FIELD(double, NoiseDetectionMultiplyingFactor,
             "type=value name=NoiseDetectionMultiplyingFactor measurement=other validator=float;0.01;30.0 defaultValue=1.2 isProtected=true")
    ES_FIELD(int, NoiseDetectionMaxNoiseLevel,
             "type=value name=NoiseDetectionMaxNoiseLevel measurement=other validator=int;1;10000 defaultValue=1000 isProtected=true")
    ES_FIELD(int, NoiseDetectionUseDifferentTresholds,
             "type=enum name=NoiseDetectionUseDifferentTresholds enumList=Always;Bottom_Lost;Never defaultValue=2 isProtected=true")
    ES_FIELD(int, NoiseDetectionCutOutBegining,
             "type=enum name=NoiseDetectionCutOutBegining enumList=Always;Deep_Range;Never defaultValue=2 isProtected=true")
    ES_FIELD(int, NoiseDetectionMethod,
             "type=enum name=NoiseDetectionMethod enumList=MinOfMax;MinPerc isProtected=true")
    ES_FIELD(int, NoiseDetectionMinOfMaxWindow,
             "type=value name=NoiseDetectionMinOfMaxWindow measurement=other validator=int;10;1250 defaultValue=400 isProtected=true")
    ES_FIELD(int, FileLoggingImportance,
             "type=enum name=FileLoggingImportance enumList=None;Low;Medium;High")
public:
    // Working constructor. The descriptors give the starting values:
    // BottomDetectionLostBottomLimit starts at 14 within 4 to 20, and
    // BottomDetectionAboutToLoseBottomLimit at 4 within 0 to 20. NoiseDetectionMinNumberOfLevels
    // allows 1 to 5000, which is NoiseDetectionNumberOfLevels' default.
    // NoiseDetectionMinPercentageOfGroups ranges over 0.05 to 0.95 with default 0.2.
    // BottomDetectionMaxDepthTest defaults to the top of its range, 10000 m. Several enum fields,
    // among them the ON;off switches, give no defaultValue in their descriptors.
    ESDiagnosticsSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESDiagnosticsSetup();
    // Like the default constructor, this ignores the record it is given and builds the
    // reserved-name object.
    ESDiagnosticsSetup(const ESDiagnosticsSetup& other);
};
