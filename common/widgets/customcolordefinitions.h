#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QMetaType>
#include <QString>

// The six theme colours of the display's texts, lines and icons, numbered as
// the dimming presets store them.
enum enum_ColorPalette {
    Bright_Green = 0,
    Green = 1,
    Pale_Green = 2,
    Bright_Yellow = 3,
    Yellow = 4,
    Pale_Yellow = 5
};
Q_DECLARE_METATYPE(enum_ColorPalette)

// The theme colours and the conversions between number, colour, name and
// style-sheet text.
namespace CustomColorDefinitions {

extern const QColor Bright_Green;
extern const QColor Green;
extern const QColor Pale_Green;
extern const QColor Bright_Yellow;
extern const QColor Yellow;
extern const QColor Pale_Yellow;
// Highlight behind values outside their limits; not a theme colour.
extern const QColor Invalid_Value_Yellow;
// The theme colour names; the position is the enum_ColorPalette value.
extern const QList<QString> ListOfColors;

QColor getCustomColorFromEnum(int n);
QString getColorNameFromEnum(int n);
QString getColorRgbFromEnum(int n);
QColor getColorFromColorName(const QString& name);
// An icon image in one colour: its alpha channel as an indexed image whose
// every entry is the colour, as opaque as the entry was grey.
QPixmap tintedAlphaPixmap(const QString& resource, const QColor& colour);

} // namespace CustomColorDefinitions
