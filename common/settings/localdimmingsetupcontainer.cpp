/*
 * Builds the display's four dimming presets as named children, gives them factory values on
 * request, and finds a preset by its object name or its single letter. Only the constructor with a
 * parent and a name creates the presets. Call setPresetDefaultValues and getDimmingSetup only on
 * an object built that way.
 */
#include "localdimmingsetupcontainer.h"

LocalDimmingSetupContainer::LocalDimmingSetupContainer(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
    // These names are the long names that getDimmingSetup matches. Through the base constructor,
    // each also names the preset's file, so the day preset writes "CU_DayDimmingSetup.txt".
    m_DayDimmingSetup = new LocalDimmingSetup(this, QStringLiteral("DayDimmingSetup"));
    m_TwilightDimmingSetup = new LocalDimmingSetup(this, QStringLiteral("TwilightDimmingSetup"));
    m_NightDimmingSetup = new LocalDimmingSetup(this, QStringLiteral("NightDimmingSetup"));
    m_OffDimmingSetup = new LocalDimmingSetup(this, QStringLiteral("OffDimmingSetup"));
}

LocalDimmingSetupContainer::LocalDimmingSetupContainer()
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

LocalDimmingSetupContainer::LocalDimmingSetupContainer(const LocalDimmingSetupContainer&)
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void LocalDimmingSetupContainer::setPresetDefaultValues()
{
    // One row per preset holds the record and the three values it takes. All three pages share one
    // colour.
    struct Preset
    {
        LocalDimmingSetup* record;
        int brightness;
        int palette;
        int pageColour;
    };
    // Palettes: 2 Pale_Green, 4 Yellow, 5 Pale_Yellow; page colours: 0 Brown, 1 Orange, 3 Grey.
    const Preset presets[] = {{m_DayDimmingSetup, 205, 4, 0},
                              {m_TwilightDimmingSetup, 129, 2, 1},
                              {m_NightDimmingSetup, 6, 5, 3},
                              {m_OffDimmingSetup, 1, 5, 3}};
    // Each record is set in this order: brightness, palette, then pages A, B and C. For example,
    // the night preset gets brightness 6, palette 5 and colour 3 on every page.
    for (const Preset& preset : presets) {
        preset.record->setBrightness(preset.brightness);
        preset.record->setColorPalette(preset.palette);
        preset.record->setEchogramColorPageA(preset.pageColour);
        preset.record->setEchogramColorPageB(preset.pageColour);
        preset.record->setEchogramColorPageC(preset.pageColour);
    }
}

LocalDimmingSetup* LocalDimmingSetupContainer::getDimmingSetup(const QString& name) const
{
    // Names are compared with exact case, so "day" or "d" returns null, and callers must check for
    // it.
    if (name == QLatin1String("DayDimmingSetup") || name == QLatin1String("D"))
        return m_DayDimmingSetup;
    if (name == QLatin1String("TwilightDimmingSetup") || name == QLatin1String("K"))
        return m_TwilightDimmingSetup;
    if (name == QLatin1String("NightDimmingSetup") || name == QLatin1String("N"))
        return m_NightDimmingSetup;
    if (name == QLatin1String("OffDimmingSetup") || name == QLatin1String("O"))
        return m_OffDimmingSetup;
    return nullptr;
}
