#pragma once

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"

// The layout of one runtime page of the display (pages A to D): which
// echograms it shows and how, the digital readouts, side information and
// bottom bars.
class ESRuntimeScreenSetup : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, ShowPage, "type=enum name=ShowPage enumList=ON;off isLocal=true defaultValue=0")
    ES_FIELD(int, ShowMarks,
        "type=enum name=ShowMarks nameToDisplay=Show_Marks enumList=None;Lines;Info;Full isLocal=true defaultValue=1")
    ES_FIELD(int, MarkTypeToShow,
        "type=enum name=MarkTypeToShow nameToDisplay=Mark_Type enumList=Alert;Basic;Other;All isLocal=true "
        "defaultValue=0")
    ES_FIELD(int, Echogram1, "type=enum name=Echogram1 enumList=Connector_1;Connector_2 isLocal=true defaultValue=0")
    ES_FIELD(
        int, Echogram2, "type=enum name=Echogram2 enumList=Connector_1;Connector_2;Off isLocal=true defaultValue=1")
    ES_FIELD(int, EchogramSplit, "type=enum name=EchogramSplit enumList=Vertical;Horizontal isLocal=true")
    ES_FIELD(int, DigitalFontSize,
        "type=enum name=DigitalFontSize enumList=Small;Large;Very_Large;Extra_Large isLocal=true defaultValue=1")
    ES_FIELD(int, DepthValue,
        "type=enum name=DepthValue enumList=Blw_Transducer;Blw_Surface;Blw_Keel isLocal=true defaultValue=0")
    ES_FIELD(int, PicSpeed,
        "type=enum name=PicSpeed nameToDisplay=PIC_Speed enumList=5_min;10_min;15_min;30_min;1_hr;12_hr;24_hr "
        "defaultValue=2 isLocal=true")
    ES_FIELD(int, EchoColour,
        "type=enum name=EchoColour nameToDisplay=Echo_Colour enumList=Brown;Orange;Yellow;Grey isLocal=true")
    ES_FIELD(int, Information, "type=enum name=Information enumList=Fix;Slide isLocal=true defaultValue=0")
    ES_FIELD(int, Information1,
        "type=runtimeSetupInfoEnum name=Information1 enumList=RuntimeInformation isLocal=true defaultValue=9")
    ES_FIELD(int, Information2,
        "type=runtimeSetupInfoEnum name=Information2 enumList=RuntimeInformation isLocal=true defaultValue=13")
    ES_FIELD(int, Information3,
        "type=runtimeSetupInfoEnum name=Information3 enumList=RuntimeInformation isLocal=true defaultValue=14")
    ES_FIELD(int, Information4,
        "type=runtimeSetupInfoEnum name=Information4 enumList=RuntimeInformation isLocal=true defaultValue=0")
    ES_FIELD(int, Information5,
        "type=runtimeSetupInfoEnum name=Information5 enumList=RuntimeInformation isLocal=true defaultValue=11")
    ES_FIELD(int, BottomBars, "type=enum name=BottomBars enumList=Fix;Slide isLocal=true defaultValue=0")
    ES_FIELD(int, BottomBar1,
        "type=runtimeSetupInfoEnum name=BottomBar1 enumList=RangeBottomBarsInformation enumListToDisplay=Range "
        "isLocal=true defaultValue=0")
    ES_FIELD(int, BottomBar2,
        "type=runtimeSetupInfoEnum name=BottomBar2 enumList=BottomBarsInformation isLocal=true defaultValue=3")
    ES_FIELD(int, BottomBar3,
        "type=runtimeSetupInfoEnum name=BottomBar3 enumList=BottomBarsInformation isLocal=true defaultValue=8")
    // Page A's first three information entries chosen by the operator, kept
    // while the automatic functions are off ("_" when none are kept).
    ES_FIELD(QString, InformationBeforeAutoOff,
        "type=value name=InformationBeforeAutoOff isNumeric=false validator=regex;[0-9;_]{1,12} isLocal=true "
        "defaultValue=_")
public:
    using LocalSerializableClass::LocalSerializableClass;
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESRuntimeScreenSetup()
        : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
    {
    }
    ESRuntimeScreenSetup(const ESRuntimeScreenSetup&)
        : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
    {
    }

    // Set by the dimming presets editor while it writes a preset's echo
    // colour here, so that the write is not stored back into the preset.
    bool isEchoColourWriteFromDimming() const { return m_echo_colour_write_from_dimming; }
    void setEchoColourWriteFromDimming(bool on) { m_echo_colour_write_from_dimming = on; }

private:
    bool m_echo_colour_write_from_dimming = false;
};
