#pragma once

#include "settings/cu_r210_setup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esruntimescreensetup.h"
#include "settings/localdimmingsetupcontainer.h"
#include "settings/localserializableclass.h"
#include "settings/remotedimmingsetup.h"
#include "settings/settingsfield.h"

// Root of the settings that belong to one display unit and are never sent to
// the junction box ("ESLocalSetup", "CU_" files): the four runtime pages, the
// unit's identity and sounds, local choices of other screens, and dimming.
// Built and loaded once; page B follows page A for the values the two share.
class ESLocalSetup : public LocalSerializableClass
{
    Q_OBJECT
    ES_CHILD(ESRuntimeScreenSetup, RuntimeScreenSetupA)
    ES_CHILD(ESRuntimeScreenSetup, RuntimeScreenSetupB)
    ES_CHILD(ESRuntimeScreenSetup, RuntimeScreenSetupC)
    ES_CHILD(ESRuntimeScreenSetup, RuntimeScreenSetupD)
    ES_CHILD(CU_R210_Setup, DisplaySetup)
    ES_CHILD(ESOtherLocalSettings, OtherLocalSettings)
    ES_CHILD(LocalDimmingSetupContainer, DimmingSetupContainer)
    ES_CHILD(RemoteDimmingSetup, DimmingSetup)
public:
    // Builds the tree, gives it its factory values, reads the local files,
    // resets the values that never survive a start and links pages A and B.
    ESLocalSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESLocalSetup();
    ESLocalSetup(const ESLocalSetup& other);

    // "A" to "D" (exact case); none for any other text.
    ESRuntimeScreenSetup* getRuntimeScreenSetup(const QString& page) const;

    void setDifferentDefaultValues() override;
    void setDefaultValuesForRemoteDimming();
    void setDefaultValuesForRuntimeSideInfo();
    void setDefaultValuesForRuntimeDataInfo();
    // Values that start the same at every start, whatever the files hold.
    void revertSomeSettingsToDefaultValues();

    // Page B follows fifteen values of page A; four of them (picture speed,
    // marks shown, mark type, echo colour) also go from B to A.
    void TKA100_connectRuntimeSetupBtoA();
    void TKA100_connectRuntimeSetupAtoB();
};
