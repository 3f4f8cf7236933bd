#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// The junction box ("KX40Setup"): network identity, printing, operating mode,
// factory-restore commands, serial number, software version, logging-memory
// states, the SFI whose datagrams are always accepted and the maintenance
// password's salted hash. Identity texts set from outside (system name,
// address, SFI, version) are refused when they would break a setup line.
class ESKX40Setup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD_OWN_SETTER(QString, IP,
                        "type=value name=IP isNumeric=false isIp=true nameToDisplay=IP_Address showStatus=true validator=IP isProtected=true")
    ES_FIELD_OWN_SETTER(QString, MacAddress,
                        "type=value name=MacAddress validator=regex;x nameToDisplay=MAC_Address showStatus=true isNumeric=false isProtected=true")
    ES_FIELD_OWN_SETTER(QString, LocalSFI,
                        "type=value name=LocalSFI showStatus=true nameToDisplay=Local_SFI isNumeric=false validator=sfi;(SD){1}\\d{4} defaultValue=SD0105 isProtected=true")
    ES_FIELD(int, Group,
             "type=enum name=Group showStatus=true nameToDisplay=Group enumList=MISC;TGTD;SATD;NAVD;VDRD;RCOM;TIME;PROP defaultValue=3 isProtected=true")
    ES_FIELD(int, Printer,
             "type=enum name=Printer nameToDisplay=Printer enumList=SW isProtected=true bidirectionalChange=false")
    ES_FIELD(int, PrintingOnOff,
             "type=enum name=PrintingOnOff nameToDisplay=Printing enumList=ON;off isProtected=false bidirectionalChange=false")
    ES_FIELD(int, PrintChannel,
             "type=enum name=PrintChannel nameToDisplay=Print_Channel enumList=Channel_1;Channel_2;Primary_Ch;Both_Ch isProtected=true")
    ES_FIELD(int, PrintEchoMarks,
             "type=enum name=PrintEchoMarks nameToDisplay=Print_Echogram_and/or_Marks enumList=Echogram;Marks;Both isProtected=true")
    ES_FIELD(int, PrintDepth,
             "type=enum name=PrintDepth nameToDisplay=Print_Depth enumList=OFF;1s;10s;1m;10m;30m;60m isProtected=true")
    ES_FIELD(int, PrintGPS1,
             "type=enum name=PrintGPS1 nameToDisplay=Print_GPS1 enumList=OFF;1s;10s;1m;10m;30m;60m isProtected=true")
    ES_FIELD(int, PrintGPS2,
             "type=enum name=PrintGPS2 nameToDisplay=Print_GPS2 enumList=OFF;1s;10s;1m;10m;30m;60m isProtected=true")
    ES_FIELD_OWN_SETTER(QString, SystemName,
                        "type=value name=SystemName nameToDisplay=System_Name showStatus=true isNumeric=false validator=regex;[a-zA-Z0-9]{2,10} defaultValue=TKA100 isProtected=true")
    ES_FIELD(int, SystemInNormalOrStandbyMode,
             "type=enum name=SystemInNormalOrStandbyMode enumList=Normal;Standby defaultValue=0 isProtected=true")
    ES_FIELD(int, RestoreAllSetups,
             "type=enum name=RestoreAllSetups enumList=Ignore;Restore defaultValue=0 isProtected=true")
    ES_FIELD(int, RestoreAllSetupsExceptIO,
             "type=enum name=RestoreAllSetupsExceptIO enumList=Ignore;Restore defaultValue=0 isProtected=true")
    ES_FIELD(uint, KX40SerialNumber,
             "type=value name=KX40SerialNumber nameToDisplay=Serial_Number validator=uint;0;4294967295 defaultValue=99999 showStatus=true isProtected=true")
    ES_FIELD_OWN_SETTER(QString, SoftwareVersion,
                        "type=value name=SoftwareVersion nameToDisplay=Software_Version isNumeric=false defaultValue=NOT_DEFINED validator=regex;x isProtected=true")
    ES_FIELD(QString, InternalLoggingSpace,
             "type=value name=InternalLoggingSpace nameToDisplay=Internal_Logging_Memory isNumeric=false defaultValue=N/A validator=regex;x isProtected=true")
    ES_FIELD(QString, UsbLoggingSpace,
             "type=value name=UsbLoggingSpace nameToDisplay=USB_Logging_Memory isNumeric=false defaultValue=N/A validator=regex;x isProtected=true")
    ES_FIELD(QString, SdLoggingSpace,
             "type=value name=SdLoggingSpace nameToDisplay=SD_Logging_Memory isNumeric=false defaultValue=N/A validator=regex;x isProtected=true")
    ES_FIELD_OWN_SETTER(QString, AlwaysAcceptedSFI,
                        "type=value name=AlwaysAcceptedSFI nameToDisplay=Always_Accepted_SFI isNumeric=false validator=regex;[A-Za-z0-9]{6} defaultValue=KV1111 isProtected=true")
    ES_FIELD_OWN_SETTER(QString, MaintenancePasswordHash,
                        "type=value name=MaintenancePasswordHash isNumeric=false validator=regex;x defaultValue=pbkdf2sha256:10000:6b3f1e9a27c4d05812ae7b90f3c6d241:ba173908a69b13e7746095be50926662b3baa1af973c52947f250e3023133d20 isProtected=true")
public:
    ESKX40Setup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESKX40Setup();
    ESKX40Setup(const ESKX40Setup& other);

    // Junction box: takes a serial number without a change signal, keeping the
    // serial-number store in step; a different valid number in the store wins.
    void setKX40SerialNumberWithoutNotify(const unsigned& number);

    // The local SFI before its last change, for the SFI change announcement.
    QString getPreviousLocalSFI() const { return m_previous_LocalSFI; }

private:
    QString m_previous_LocalSFI;
};
