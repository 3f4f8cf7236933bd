#pragma once

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"
#include "settings/localdimmingsetup.h"

// The display's four dimming presets ("DimmingSetupContainer").
class LocalDimmingSetupContainer : public LocalSerializableClass
{
    Q_OBJECT
    ES_CHILD(LocalDimmingSetup, DayDimmingSetup)
    ES_CHILD(LocalDimmingSetup, TwilightDimmingSetup)
    ES_CHILD(LocalDimmingSetup, NightDimmingSetup)
    ES_CHILD(LocalDimmingSetup, OffDimmingSetup)
public:
    LocalDimmingSetupContainer(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    LocalDimmingSetupContainer();
    LocalDimmingSetupContainer(const LocalDimmingSetupContainer& other);

    // Gives the four presets their factory values (brightness, palette, page
    // colours), each stored with its change signal. The local setup root
    // calls it at the end of every default pass over its tree.
    void setPresetDefaultValues();

    // The preset of a settings object name or of its DDC letter ("D", "K",
    // "N", "O"), exact case; none for any other text.
    LocalDimmingSetup* getDimmingSetup(const QString& name) const;
};
