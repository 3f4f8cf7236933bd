/*
 * Creates the shared theme-colour object on first use and returns palette colours for the stored
 * numbers. Each setter emits its signal on every call.
 */
#include "themecolorsingleton.h"

ThemeColorSingleton* ThemeColorSingleton::m_instance = nullptr;

ThemeColorSingleton::ThemeColorSingleton()
    : QObject(nullptr)
{
    // Registration lets enum_ColorPalette travel in queued signals and variants under this name.
    qRegisterMetaType<enum_ColorPalette>("enum_ColorPalette");
}

ThemeColorSingleton* ThemeColorSingleton::instance()
{
    // Created lazily on first use, with no parent, and never deleted here.
    if (!m_instance)
        m_instance = new ThemeColorSingleton;
    return m_instance;
}

QColor ThemeColorSingleton::getColor() const
{
    return CustomColorDefinitions::getCustomColorFromEnum(m_color);
}

void ThemeColorSingleton::setColorEnum(enum_ColorPalette value)
{
    m_color = value;
    emit colorChanged(value);
}

QColor ThemeColorSingleton::getPreviewColor() const
{
    return CustomColorDefinitions::getCustomColorFromEnum(m_previewColor);
}

void ThemeColorSingleton::setPreviewColorEnum(enum_ColorPalette value)
{
    m_previewColor = value;
    emit previewColorChanged(value);
}
