#pragma once

#include "customcolordefinitions.h"

#include <QObject>

// The process-wide theme colour in force and the colour being previewed on
// the dimming page. Every write emits, also an unchanged one, so that the
// readers redo their recolouring.
class ThemeColorSingleton : public QObject
{
    Q_OBJECT
public:
    static ThemeColorSingleton* instance();

    enum_ColorPalette getColorEnum() const { return m_color; }
    QColor getColor() const;
    void setColorEnum(enum_ColorPalette value);

    enum_ColorPalette getPreviewColorEnum() const { return m_previewColor; }
    QColor getPreviewColor() const;
    void setPreviewColorEnum(enum_ColorPalette value);

signals:
    void colorChanged(enum_ColorPalette);
    void previewColorChanged(enum_ColorPalette);

private:
    ThemeColorSingleton();

    static ThemeColorSingleton* m_instance;
    enum_ColorPalette m_color = Green;
    enum_ColorPalette m_previewColor = Green;
};
