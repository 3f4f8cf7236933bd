/*
 * Declares the record of live values as ES_FIELD entries whose spec strings set type=runtime plus
 * a display name, unit, measurement kind and flags such as changeable, shownOnSideInfo and
 * isNumeric. Depths come in three references, each held as a combined value and again for channels
 * 1 and 2; the channel fields reuse the combined display names but stay off the side information.
 * Position and UTC time are strings marked non-numeric, the local offset is an int defaulting to
 * 0, and only Cu24V carries a validator (float;21.0;28). Three pairs of class-info strings then
 * tie runtime pages A, B and C to setup properties.
 */
#pragma once

#include "settings/runtimeserializableclass.h"
#include "settings/settingsfield.h"

// Live values of the echo sounder: depths, position, speeds, heading, rate of
// turn, log depth, UTC time and local offset, supply voltages. The junction
// box fills it and publishes it every second; the displays show it.
class ESRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, DepthSurface,
             "type=runtime name=DepthSurface nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true")
    ES_FIELD(double, DepthKeel,
             "type=runtime name=DepthKeel nameToDisplay=DPTH_Blw_Keel unit=m measurement=depth changeable=true")
    ES_FIELD(double, DepthTransducer,
             "type=runtime name=DepthTransducer nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true")
    ES_FIELD(double, DepthSurfaceCh1,
             "type=runtime name=DepthSurfaceCh1 nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true shownOnSideInfo=false")
    ES_FIELD(double, DepthKeelCh1,
             "type=runtime name=DepthKeelCh1 nameToDisplay=DPTH_Blw_Keel unit=m measurement=depth changeable=true shownOnSideInfo=false")
    ES_FIELD(double, DepthTransducerCh1,
             "type=runtime name=DepthTransducerCh1 nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true shownOnSideInfo=false")
    ES_FIELD(double, DepthSurfaceCh2,
             "type=runtime name=DepthSurfaceCh2 nameToDisplay=DPTH_Blw_Surface unit=m measurement=depth changeable=true shownOnSideInfo=false")
    ES_FIELD(double, DepthKeelCh2,
             "type=runtime name=DepthKeelCh2 nameToDisplay=DPTH_Blw_Keel unit=m measurement=depth changeable=true shownOnSideInfo=false")
    ES_FIELD(double, DepthTransducerCh2,
             "type=runtime name=DepthTransducerCh2 nameToDisplay=DPTH_Blw_Trans unit=m measurement=depth changeable=true shownOnSideInfo=false")
    ES_FIELD(QString, LatitudeDegreesSigned,
             "type=runtime name=LatitudeDegreesSigned nameToDisplay=Latitude_° isNumeric=false shownOnSideInfo=false")
    ES_FIELD(QString, LongitudeDegreesSigned,
             "type=runtime name=LongitudeDegreesSigned nameToDisplay=Longitude_° isNumeric=false shownOnSideInfo=false")
    ES_FIELD(double, SpeedGPS,
             "type=runtime name=SpeedGPS nameToDisplay=SOG_From_GPS unit=kn measurement=speed changeable=true")
    ES_FIELD(double, SpeedSOGLog,
             "type=runtime name=SpeedSOGLog nameToDisplay=SOG_From_LOG unit=kn measurement=speed changeable=true")
    ES_FIELD(double, SpeedSTWLog,
             "type=runtime name=SpeedSTWLog nameToDisplay=STW_From_LOG unit=kn measurement=speed changeable=true")
    ES_FIELD(double, Heading,
             "type=runtime name=Heading unit=°")
    ES_FIELD(double, ROT,
             "type=runtime name=ROT nameToDisplay=ROT_°/min")
    ES_FIELD(double, LOGDepth,
             "type=runtime name=LOGDepth nameToDisplay=DPTH_From_LOG unit=m measurement=depth changeable=true")
    ES_FIELD(QString, UtcDateTime,
             "type=runtime name=UtcDateTime nameToDisplay=UtcDateTime isNumeric=false shownOnSideInfo=false")
    ES_FIELD(int, UtcToLocalDateTimeSecsOffset,
             "type=runtime name=UtcToLocalDateTimeSecsOffset nameToDisplay=UtcToLocalDateTimeSecsOffset isNumeric=true shownOnSideInfo=false defaultValue=0")
    ES_FIELD(double, Cu24V,
             "type=runtime name=Cu24V nameToDisplay=Display_24V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false validator=float;21.0;28")
    ES_FIELD(double, Cu5V,
             "type=runtime name=Cu5V nameToDisplay=Display_5V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, Cu3V3,
             "type=runtime name=Cu3V3 nameToDisplay=Display_3V3_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, Jb24V,
             "type=runtime name=Jb24V nameToDisplay=JB_24V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, Jb5V,
             "type=runtime name=Jb5V nameToDisplay=JB_5V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, Jb3V3,
             "type=runtime name=Jb3V3 nameToDisplay=JB_3V3_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, Transceiver5V,
             "type=runtime name=Transceiver5V nameToDisplay=Transceiver_5V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, TransceiverPowerSupply,
             "type=runtime name=TransceiverPowerSupply nameToDisplay=Transceiver_Power_Supply unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, Transceiver30V,
             "type=runtime name=Transceiver30V nameToDisplay=Transceiver_30V_Measurement unit=V measurement=other changeable=false shownOnSideInfo=false")
    ES_FIELD(double, TransceiverDCTransmit,
             "type=runtime name=TransceiverDCTransmit nameToDisplay=Transceiver_Transmitted_DC unit=V measurement=other changeable=false shownOnSideInfo=false")
    // Setup values each runtime page may show beside the runtime values
    // ("property,object" entries) and their display names; no fields.
    Q_CLASSINFO("SetupInformationA",
                "AlarmShallow,AlertSetup;AlertDeep,AlertSetup;Draft,TransducerSetup1;Mark,OtherSettings;CombinedGain,TransducerSetup1;TvgPercentage,TransducerSetup1;PicSpeed,RuntimeScreenSetupA;Range,TransducerSetup1;ShowMarks,RuntimeScreenSetupA;MarkTypeToShow,RuntimeScreenSetupA;PowerPercentage,TransducerSetup1;SensorFrequency,TransducerSetup1;AutoFunctions,OptionsSetup;PrintingOnOff,KX40Setup")
    Q_CLASSINFO("SetupInformationToDisplayA",
                "Alarm_Shallow;Alert_Deep;Draft;Mark;Gain;TVG;Pic_Speed;Range;Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")
    Q_CLASSINFO("SetupInformationB",
                "AlarmShallow,AlertSetup;AlertDeep,AlertSetup;Draft,TransducerSetup2;Mark,OtherSettings;CombinedGain,TransducerSetup2;TvgPercentage,TransducerSetup2;PicSpeed,RuntimeScreenSetupB;Range,TransducerSetup2;ShowMarks,RuntimeScreenSetupB;MarkTypeToShow,RuntimeScreenSetupB;PowerPercentage,TransducerSetup2;SensorFrequency,TransducerSetup2;AutoFunctions,OptionsSetup;PrintingOnOff,KX40Setup")
    Q_CLASSINFO("SetupInformationToDisplayB",
                "Alarm_Shallow;Alert_Deep;Draft;Mark;Gain;TVG;Pic_Speed;Range;Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")
    Q_CLASSINFO("SetupInformationC",
                "AlarmShallow,AlertSetup;AlertDeep,AlertSetup;Draft,TransducerSetup1_|_TransducerSetup2;Mark,OtherSettings;CombinedGain,TransducerSetup1_|_TransducerSetup2;TvgPercentage,TransducerSetup1_|_TransducerSetup2;PicSpeed,RuntimeScreenSetupC;Range,TransducerSetup1_|_TransducerSetup2;ShowMarks,RuntimeScreenSetupC;MarkTypeToShow,RuntimeScreenSetupC;PowerPercentage,TransducerSetup1_|_TransducerSetup2;SensorFrequency,TransducerSetup1_|_TransducerSetup2;AutoFunctions,OptionsSetup;PrintingOnOff,KX40Setup")
    Q_CLASSINFO("SetupInformationToDisplayC",
                "Alarm_Shallow;Alert_Deep;Draft;Mark;Gain_Ch1;TVG;Pic_Speed;Range;Show_Marks;Mark_Type;Power;Frequency;Auto_Functions;Printing")
public:
    // Live instance. The .cpp passes true as the base's third argument, whereas both placeholder
    // constructors pass false. It then fills the validity hash with false and the integrity hash
    // with true, so a new record starts with its values invalid but with integrity set. ESSetup
    // does the opposite for validity, populating it with true, because stored settings hold usable
    // values from the start. In the class-info lists, page A draws on TransducerSetup1 and
    // RuntimeScreenSetupA, and page B on TransducerSetup2 and RuntimeScreenSetupB. Page C names
    // both transducer setups joined by _|_ and labels its gain Gain_Ch1. Every display list has
    // fourteen names, matching its pair list position by position.
    ESRuntime(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESRuntime();
    // Takes the source by reference but never reads it. The result is the same reserved-name
    // placeholder that the default constructor builds, with a nullptr parent and false as the
    // third base argument. No field value, validity or integrity state carries across, so copying
    // a live ESRuntime yields an empty placeholder rather than its values.
    ESRuntime(const ESRuntime& other);
};
