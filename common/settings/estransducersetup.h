#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Setup of one transducer channel: position and draft, transducer model,
// frequencies, range, power, gains, pulse and sampling parameters and TVG.
// It also holds the tables that turn the gain, frequency and model indexes
// into values, and splits the combined gain into sensor and software gain.
// A change of the model, range, power, TVG or gain is also sent as an
// echogram mark text on the serialization hub.
class EsTransducerSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Position, "type=enum name=Position enumList=Fwd;Aft;Port;Strb;Not_Connected isProtected=true")
    ES_FIELD(double, Draft, "type=value name=Draft validator=float;0.0;50.0 unit=m measurement=depth changeable=true defaultValue=2.0 isProtected=true")
    ES_FIELD(double, Offset, "type=value name=Offset validator=float;0.0;50.0 unit=m measurement=depth changeable=true isProtected=true")
    ES_FIELD_OWN_SETTER(int, PartNumber, "type=enum name=PartNumber enumList=TDA200;TDB200;TDA200s;TDA050;TDB050;TDB50200;TDC6027;Other_200;Other_50 defaultValue=3 isProtected=true")
    ES_FIELD(int, SensorFrequency, "type=enum name=SensorFrequency nameToDisplay=Frequency enumList=200;50 unit=kHz defaultValue=1 autoMode=true isProtected=false")
    ES_FIELD(int, SensorFrequencyLow, "type=enum name=SensorFrequencyLow nameToDisplay=Low_Frequency enumList=200;50 unit=kHz defaultValue=1 isProtected=false")
    ES_FIELD(int, SensorFrequencyHigh, "type=enum name=SensorFrequencyHigh nameToDisplay=High_Frequency enumList=200;50 unit=kHz defaultValue=1 isProtected=false")
    ES_FIELD(int, SwitchToLowFreqBelowRange, "type=enumWithDifferentUnits name=SwitchToLowFreqBelowRange unit=m measurement=depth changeable=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000 enumListFeet=15;30;60;150;300;450;650;800;950;1100;1300;1450;1600;1800;1950;2100;2250;2450;2600;2750;2950;3100;3250 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270;300;320;350;380;410;430;460;490;510;540 defaultValue=5 isProtected=true")
    ES_FIELD(int, ApprovedPrimary, "type=enum name=ApprovedPrimary enumList=Yes;No isProtected=true")
    ES_FIELD(int, UseInDeepOrShallowWater, "type=enum name=UseInDeepOrShallowWater nameToDisplay=Use_in_Deep_or_Shallow_Water enumList=Shallow;Deep;Both defaultValue=2 isProtected=true")
    ES_FIELD(int, MaxRange, "type=enumWithDifferentUnits name=MaxRange unit=m measurement=depth changeable=true enumList=200;400;500;1000;2000;3000;4000;5000 enumListMeters=200;400;500;1000;2000;3000;4000;5000 enumListFeet=650;1300;1600;3250;6500;9800;13000;16000 enumListFathoms=100;210;270;540;1000;1600;2100;2700 defaultValue=3 isProtected=true")
    ES_FIELD_OWN_SETTER(int, Range, "type=enumWithDifferentUnits nameToDisplay=Range name=Range unit=m measurement=depth autoMode=true changeable=true invertedNextAndPrevious=true enumList=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000;2000;3000;4000;5000;6000 enumListMeters=5;10;20;50;100;150;200;250;300;350;400;450;500;550;600;650;700;750;800;850;900;950;1000;2000;3000;4000;5000;6000 enumListFeet=15;30;60;150;300;450;650;800;950;1100;1300;1450;1600;1800;1950;2100;2250;2450;2600;2750;2950;3100;3250;6500;9800;13000;16000;19500 enumListFathoms=2;5;10;25;50;80;100;130;160;190;210;240;270;300;320;350;380;410;430;460;490;510;540;1000;1600;2100;2700;3250 defaultValue=6")
    ES_FIELD(int, MaxPowerPercentage, "type=value name=MaxPowerPercentage validator=int;1;100 unit=% defaultValue=100 measurement=other changeable=false isProtected=true")
    ES_FIELD_OWN_SETTER(int, PowerPercentage, "type=value name=PowerPercentage nameToDisplay=Power validator=int;1;100 unit=% defaultValue=50 measurement=other autoMode=true changeable=false")
    ES_FIELD(double, LowFreqMinSnr, "type=value name=LowFreqMinSnr nameToDisplay=Low_Freq_SNR measurement=other unit=dB validator=float;0;100 defaultValue=37.0 isProtected=true")
    ES_FIELD(double, HighFreqMinSnr, "type=value name=HighFreqMinSnr nameToDisplay=High_Freq_SNR measurement=other unit=dB validator=float;0;100 defaultValue=37.0 isProtected=true")
    ES_FIELD(int, SensorGain, "type=enum name=SensorGain nameToDisplay=NotAvailableSensorGain showStatus=false enumList=2;3;4;5;6;7;8;9;10;1")
    ES_FIELD(int, SoftwareGain, "type=value name=SoftwareGain nameToDisplay=NotAvailableSoftwareGain validator=int;1;10 measurement=other defaultValue=1")
    ES_FIELD_OWN_SETTER(int, CombinedGain, "type=enum name=CombinedGain nameToDisplay=Gain showStatus=true enumList=1;2;3;4;5;6;7;8;9;10;11;12 autoMode=true defaultValue=1")
    ES_FIELD(int, SensorOutputPower, "type=value name=SensorOutputPower nameToDisplay=Output_Power showStatus=true measurement=other validator=int;0;40000 defaultValue=500")
    ES_FIELD(int, SensorPulseWidth, "type=value name=SensorPulseWidth nameToDisplay=Pulse_Width autoMode=true showStatus=true measurement=other validator=int;0;3000 defaultValue=500 unit=us isProtected=true")
    ES_FIELD(int, SensorSampleNumber, "type=value name=SensorSampleNumber nameToDisplay=Sample_Number showStatus=true validator=int;1;3200 defaultValue=2500 isProtected=true")
    ES_FIELD(int, SensorSamplingResolution, "type=value name=SensorSamplingResolution nameToDisplay=Sampling_Resolution showStatus=true validator=int;1;1000 defaultValue=20 isProtected=true")
    ES_FIELD(int, BlankingDistanceInCm, "type=value name=BlankingDistanceInCm nameToDisplay=Blanking_Distance measurement=depth unit=cm changeable=false showStatus=true validator=int;0;10000 defaultValue=150")
    ES_FIELD(int, UserSetBlankingDistance, "type=value name=UserSetBlankingDistance nameToDisplay=User_Set_Blanking_Distance measurement=depth unit=cm changeable=false showStatus=true validator=int;0;10000 defaultValue=150")
    ES_FIELD(int, SensorStartingPosition, "type=value name=SensorStartingPosition nameToDisplay=Sample_Starting_Position showStatus=true validator=int;0;3199")
    ES_FIELD(int, SensorUltrasonicSpeed, "type=value name=SensorUltrasonicSpeed nameToDisplay=Ultrasonic_Speed showStatus=true unit=m/s measurement=speed changeable=false validator=int;700;1700 defaultValue=1500")
    ES_FIELD_OWN_SETTER(int, TvgPercentage, "type=value name=TvgPercentage nameToDisplay=TVG showStatus=true measurement=other unit=% validator=int;0;100 autoMode=true defaultValue=65")
    ES_FIELD(double, TvgValue, "type=value name=TvgValue nameToDisplay=TVG_Value showStatus=true measurement=other validator=int;0;20 defaultValue=13")
    ES_FIELD(int, OutputImpMatchCapacitor, "type=enum name=OutputImpMatchCapacitor enumList=3;2;1;0 defaultValue=0")
public:
    EsTransducerSetup(QObject* parent, const QString& name);

    // Table lookups; an index outside a table gives its neutral value
    // (factor 1.0, combined-gain index 1, model "NA", 0 kHz).
    static float getSensorGain_value_fromIndex(int index);
    static float getCombinedGain_value_fromIndex(int index);
    static int getCombinedGainIndex_from_SensorGainIndex(int index);
    static QString getTransducerType_fromIndex(int index);
    static int getFrequency_in_kHz_fromIndex(int index);

    float getCombinedGain_value() const;
    int getFrequency_in_kHz() const;

    // Stores and announces the combined gain without a mark. The junction
    // box also derives the sensor and software gains from it.
    void setCombinedGain_WithoutMarkSignal(int value);
    // A combined-gain change by the automatic gain function: its mark text
    // ends with "_auto".
    void setCombinedGainFromAutoFunction(int value);
    // Range and power written by an automatic function: stored and announced;
    // the function makes its own mark.
    void setRange_WithoutMarkSignal(int value);
    void setPowerPercentage_WithoutMarkSignal(int value);
    // Sets SensorGain and SoftwareGain so that their product is the combined
    // gain; previous_used_software_gain: the previous combined gain was one
    // of the two (index 2 or 3) that need the software gain.
    void updateSensorAndSoftwareGains(bool previous_used_software_gain);

private:
    void storeMarkWorthy(int& member, int value, void (EsTransducerSetup::*changed)(int), const QString& name);
    void changeCombinedGain(int value, const QString& markSuffix);
    void sendMark(const QString& name, const QString& suffix = QString());

    // Chosen by role at construction: the junction box derives the sensor
    // and software gains whenever the combined gain is stored.
    bool m_derives_gains_on_store;
};
