/*
 * Holds the echo sounder's alert settings as ES_FIELD declarations, each with type, range, default
 * and display name in its description string, on top of SetupSerializableClass. The double fields
 * are depths in metres. The int enum fields hold a position in their enumList, so AlertDeepID's
 * default 0 is OFF and EscalationTime's default 1 is 2_min. AlarmSFI is text checked against two
 * letters and four digits. The only behaviour beyond the base is fieldValidator, which links the
 * two depth limits. AlertDeep's definition allows 120 to 6000 m, but the editor's minimum becomes
 * AlarmShallow plus kDeepBelowShallow. With the shallow default of 10 m, that minimum is 15 m, and
 * it is worked out afresh each time a validator is asked for.
 */
#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Depth alert limits, alert identifiers and categories, alert sentence type,
// escalation time, alert group and alert SFI ("AlertSetup").
class ESAlertSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, AlarmShallow,
             "type=value name=AlarmShallow nameToDisplay=Alarm_Shallow_(Keel) showStatus=true longPress=Change;Default:10 unit=m measurement=depth changeable=true validator=float;1.0;100.0;;0.0 isProtected=false defaultValue=10.0 alternativeText=off")
    ES_FIELD(int, AlertShallowID,
             "type=enum nameToDisplay=Alert_Shallow_ID enumList=A(CATA,230);A(CATA,3031);A(CATB,230);A(CATB,3031) showStatus=true name=AlertShallowID defaultValue=0 isProtected=true")
    ES_FIELD(double, AlertDeep,
             "type=value name=AlertDeep nameToDisplay=Alert_Deep_(Keel) showStatus=true longPress=Change;Default:50 unit=m measurement=depth changeable=true validator=float;120.0;6000.0;;0.0 isProtected=false defaultValue=0.0 alternativeText=off")
    ES_FIELD(int, AlertDeepID,
             "type=enum name=AlertDeepID nameToDisplay=Alert_Deep_ID enumList=OFF;W(3032);W(456);C(3033);C(457) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertLostBottomID,
             "type=enum name=AlertLostBottomID nameToDisplay=Alert_Lost_Bottom_ID enumList=OFF;W(3008);W(345);C(3009);C(346) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertType,
             "type=enum name=AlertType nameToDisplay=Alert_Type enumList=ALF;ALR showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, EscalationTime,
             "type=enum name=EscalationTime nameToDisplay=Escalation_Time showStatus=true enumList=1_min;2_min;3_min;4_min;5_min defaultValue=1 isProtected=true")
    ES_FIELD(int, AlertSystemFailureID,
             "type=enum name=AlertSystemFailureID nameToDisplay=System_Failure_ID enumList=OFF;W(3015);W(457);W-A(3015);W-A(457);C(3016);C(458) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertSystemInternalFailureID,
             "type=enum name=AlertSystemInternalFailureID nameToDisplay=System_Internal_Failure_ID enumList=OFF;W(3062);W(458);C(3063);C(459) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertPowerFailureID,
             "type=enum name=AlertPowerFailureID nameToDisplay=Alert_Power_Failure_ID enumList=OFF;W(3022);W(460) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertPowerFailureAcID,
             "type=enum name=AlertPowerFailureAcID nameToDisplay=Alert_Power_Failure_AC_ID enumList=OFF;W(3022);W(460) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertPowerReductionID,
             "type=enum name=AlertPowerReductionID nameToDisplay=Alert_Power_Reduction_ID enumList=OFF;W(3022);W(460) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertPowerReductionAcID,
             "type=enum name=AlertPowerReductionAcID nameToDisplay=Alert_Power_Reduction_AC_ID enumList=OFF;W(3022);W(460) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertUnsynchronizedClockID,
             "type=enum name=AlertUnsynchronizedClockID nameToDisplay=Alert_Unsynchronized_Clock_ID enumList=OFF;C(3119);C(119) showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(int, AlertGroup,
             "type=enum name=AlertGroup nameToDisplay=Alert_Group enumList=Default;BAM1;BAM2;CAM1;CAM2 showStatus=true defaultValue=0 isProtected=true")
    ES_FIELD(QString, AlarmSFI,
             "type=value name=AlarmSFI nameToDisplay=Alarm_SFI showStatus=true validator=sfi;[a-zA-Z]{2}\\d{4} defaultValue=CA1235 isNumeric=false isProtected=true")
public:
    // Passes parent and record name unchanged to SetupSerializableClass; the other two
    // constructors use the reserved name instead.
    ESAlertSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESAlertSetup();
    // Ignores its argument: no field of the source is copied, and the result carries the reserved
    // name like the default one.
    ESAlertSetup(const ESAlertSetup& other);

    // The deep alert lies at least this far below the shallow alarm.
    static constexpr double kDeepBelowShallow = 5.0;
    // The deep alert's limits as the display's editor has them: its minimum
    // follows the shallow alarm, instead of the definition's fixed one.
    std::unique_ptr<Validator> fieldValidator(const QString& name) const override;
};
