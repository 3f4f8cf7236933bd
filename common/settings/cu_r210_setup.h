#pragma once

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"

// The display unit's own identity: software version, serial number,
// language, network identity (IP, MAC, system name, own and paired SFI,
// group) and its sounds. Kept in the display's "DisplaySetup" record.
class CU_R210_Setup : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(QString, SoftwareVersion,
        "type=value name=SoftwareVersion nameToDisplay=Software_Version isNumeric=false showStatus=true isLocal=true "
        "defaultValue=NOT_DEFINED validator=regex;x")
    ES_FIELD(uint, DisplaySerialNumber,
        "type=value name=DisplaySerialNumber nameToDisplay=Serial_Number validator=uint;0;4294967295 "
        "defaultValue=99999 showStatus=true isProtected=true")
    ES_FIELD(int, Language, "type=enum name=Language nameToDisplay=Language showStatus=true enumList=En isLocal=true")
    ES_FIELD_OWN_SETTER(QString, IP,
        "type=value name=IP validator=ip;Wrong_message nameToDisplay=IP_Address showStatus=true isNumeric=false "
        "isIp=true isLocal=true isProtected=true")
    ES_FIELD_OWN_SETTER(QString, MacAddress,
        "type=value name=MacAddress validator=regex;x nameToDisplay=MAC_Address showStatus=true isNumeric=false "
        "isLocal=true")
    ES_FIELD_OWN_SETTER(QString, SystemName,
        "type=value name=SystemName nameToDisplay=System_Name showStatus=true isNumeric=false "
        "validator=regex;[a-zA-Z0-9]{2,10} defaultValue=Korvane_Display")
    ES_FIELD_OWN_SETTER(QString, LocalSFI,
        "type=value name=LocalSFI validator=sfi;(SD){1}\\d{4} isNumeric=false nameToDisplay=Local_SFI showStatus=false "
        "isLocal=true defaultValue=SD1235 isProtected=true")
    ES_FIELD_OWN_SETTER(QString, PairedSFI,
        "type=value name=PairedSFI nameToDisplay=Paired_SFI showStatus=false validator=regex;(SD){1}\\d{4} "
        "isNumeric=false isLocal=true defaultValue=SD0105 isProtected=true")
    ES_FIELD(int, Group,
        "type=enum name=Group enumList=MISC;TGTD;SATD;NAVD;VDRD;RCOM;TIME;PROP nameToDisplay=Group showStatus=true "
        "isLocal=true defaultValue=3 isProtected=true")
    ES_FIELD(int, AlarmSounder,
        "type=enum name=AlarmSounder enumList=ON;off nameToDisplay=Sounder showStatus=true isLocal=true")
    ES_FIELD(int, ButtonBeep,
        "type=enum name=ButtonBeep nameToDisplay=Button_Beep showStatus=true enumList=ON;off isLocal=true")
    ES_FIELD(int, SounderTest,
        "type=enum name=SounderTest enumList=off;ON nameToDisplay=Sounder_Test showStatus=true isLocal=true")
    ES_FIELD(int, CalibrateTouchScreen,
        "type=enum name=CalibrateTouchScreen enumList=Calibrate;Calibrating nameToDisplay=Calibrate_Touch_Screen "
        "showStatus=true isLocal=true isProtected=true")
public:
    using LocalSerializableClass::LocalSerializableClass;
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    CU_R210_Setup()
        : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
    {
    }
    CU_R210_Setup(const CU_R210_Setup&)
        : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
    {
    }

    // The SFIs held before the last change of LocalSFI and PairedSFI.
    QString getPreviousLocalSFI() const { return m_previous_LocalSFI; }
    QString getPreviousPairedSFI() const { return m_previous_PairedSFI; }

    // The exact forms the interface commands and the interface file accept:
    // a dotted IPv4 address and a colon-separated MAC address.
    static bool isIpAddressText(const QString& text);
    static bool isMacAddressText(const QString& text);

private:
    QString m_previous_LocalSFI;
    QString m_previous_PairedSFI;
};
