#pragma once

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"

// One dimming preset of the display (day, twilight, night or off): screen
// brightness, colour palette and the echogram colour of each runtime page.
class LocalDimmingSetup : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, ColorPalette,
             "type=enum name=ColorPalette enumList=Bright_Green;Green;Pale_Green;Bright_Yellow;Yellow;Pale_Yellow isLocal=true")
    ES_FIELD(int, Brightness,
             "type=value name=Brightness validator=int;0;255 defaultValue=128")
    ES_FIELD(int, EchogramColorPageA,
             "type=enum name=EchogramColorPageA enumList=Brown;Orange;Yellow;Grey isLocal=true")
    ES_FIELD(int, EchogramColorPageB,
             "type=enum name=EchogramColorPageB enumList=Brown;Orange;Yellow;Grey isLocal=true")
    ES_FIELD(int, EchogramColorPageC,
             "type=enum name=EchogramColorPageC enumList=Brown;Orange;Yellow;Grey isLocal=true")
public:
    LocalDimmingSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    LocalDimmingSetup();
    LocalDimmingSetup(const LocalDimmingSetup& other);

    // Page "A", "B" or "C" takes the value, with its change signal also for
    // an unchanged value; any other page text changes nothing.
    void setEchogramColorForPage(int value, const QString& page);
};
