#pragma once

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"

// Dimming shared with other bridge equipment through the DDC sentence
// ("DimmingSetup"): receive/send mode, the preset and palette as the
// sentence's one-letter codes and as enum indices, kept equal to each other.
class RemoteDimmingSetup : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, OperationMode,
             "type=enum name=OperationMode nameToDisplay=Operation_Mode enumList=RX;RX/TX;TX;off isLocal=true")
    ES_FIELD(int, IgnorePercentageInDdc,
             "type=enum name=IgnorePercentageInDdc nameToDisplay=Ignore_%_In_DDC enumList=Yes;No defaultValue=1 isLocal=true")
    ES_FIELD_OWN_SETTER(QString, DimmingPreset,
                        "type=value name=DimmingPreset showStatus=true isNumeric=false defaultValue=D validator=regex;[DKNO] isLocal=true")
    ES_FIELD(int, BrightnessPercentage,
             "type=value name=BrightnessPercentage showStatus=true validator=int;0;99 unit=% defaultValue=50 isLocal=true")
    ES_FIELD_OWN_SETTER(QString, ColorPalette,
                        "type=value name=ColorPalette showStatus=true isNumeric=false defaultValue=D validator=regex;[DKNO] isLocal=true")
    ES_FIELD(int, CurrentBrightnessPercentage,
             "type=value name=CurrentBrightnessPercentage showStatus=true validator=int;0;99 unit=% defaultValue=50 isLocal=true")
    ES_FIELD(int, DimmingPresetEnum,
             "type=enum name=DimmingPresetEnum nameToDisplay=Dimming_Preset enumList=Day;Twilight;Night;Off showStatus=true isNumeric=false isLocal=true")
    ES_FIELD(int, ColorPaletteEnum,
             "type=enum name=ColorPaletteEnum nameToDisplay=Color_Preset enumList=Day;Twilight;Night;Off showStatus=true isNumeric=false isLocal=true")
public:
    RemoteDimmingSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    RemoteDimmingSetup();
    RemoteDimmingSetup(const RemoteDimmingSetup& other);

    // DDC codes: 0 "D" (day), 1 "K" (dusk), 2 "N" (night), 3 "O" (off); other
    // indices "U". The reverse gives -1 for any other text.
    static QString presetFromEnumIndex(int index);
    static int enumIndexFromPreset(const QString& preset);

private:
    void followColorPaletteCode(const QString& code);
    void followDimmingPresetCode(const QString& code);
};
