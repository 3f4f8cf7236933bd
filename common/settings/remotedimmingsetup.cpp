/*
 * Keeps each DDC code field and its enum-index twin in step through signal connections made in the
 * constructor. The own setters and the follow methods emit only on a real change, which ends each
 * round trip.
 */
#include "remotedimmingsetup.h"

namespace {
const QString kPresetCodes = QStringLiteral("DKNO");
}

RemoteDimmingSetup::RemoteDimmingSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
    // Each code follows its enum index and back; the equality tests end the
    // exchange after one step.
    connect(this, &RemoteDimmingSetup::ColorPaletteChanged, this, &RemoteDimmingSetup::followColorPaletteCode);
    connect(this, &RemoteDimmingSetup::DimmingPresetChanged, this, &RemoteDimmingSetup::followDimmingPresetCode);
    // Trace: setColorPalette("N") emits, followColorPaletteCode sets the enum to 2 and emits, and
    // the lambda sets "N" again and stops because it is equal. An unknown code "X" sets the enum
    // to -1 if it was not already -1. The lambda then writes "U", which maps back to -1, so the
    // unknown code ends as "U".
    connect(this, &RemoteDimmingSetup::ColorPaletteEnumChanged, this,
            [this](int index) { setColorPalette(presetFromEnumIndex(index)); });
    connect(this, &RemoteDimmingSetup::DimmingPresetEnumChanged, this,
            [this](int index) { setDimmingPreset(presetFromEnumIndex(index)); });
}

RemoteDimmingSetup::RemoteDimmingSetup()
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

RemoteDimmingSetup::RemoteDimmingSetup(const RemoteDimmingSetup&)
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void RemoteDimmingSetup::setDimmingPreset(const QString& value)
{
    if (value == m_DimmingPreset)
        return;
    m_DimmingPreset = value;
    emit DimmingPresetChanged(value);
}

void RemoteDimmingSetup::setColorPalette(const QString& value)
{
    if (value == m_ColorPalette)
        return;
    m_ColorPalette = value;
    emit ColorPaletteChanged(value);
}

QString RemoteDimmingSetup::presetFromEnumIndex(int index)
{
    // Out-of-range indices, including the -1 that an unknown code produces, map to U.
    if (index < 0 || index >= kPresetCodes.size())
        return QStringLiteral("U");
    return kPresetCodes.mid(index, 1);
}

int RemoteDimmingSetup::enumIndexFromPreset(const QString& preset)
{
    // Without the size check, an empty text or "DK" would be found at index 0 of the codes and
    // read as day.
    if (preset.size() != 1)
        return -1;
    return kPresetCodes.indexOf(preset);
}

void RemoteDimmingSetup::followColorPaletteCode(const QString& code)
{
    const int index = enumIndexFromPreset(code);
    if (index != m_ColorPaletteEnum) {
        m_ColorPaletteEnum = index;
        emit ColorPaletteEnumChanged(index);
    }
}

void RemoteDimmingSetup::followDimmingPresetCode(const QString& code)
{
    const int index = enumIndexFromPreset(code);
    if (index != m_DimmingPresetEnum) {
        m_DimmingPresetEnum = index;
        emit DimmingPresetEnumChanged(index);
    }
}
