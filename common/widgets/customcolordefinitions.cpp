/*
 * Defines the theme colour constants and the conversions between palette number, colour, name and
 * style-sheet text. The number-to-colour switch is the single mapping, and the name and rgb
 * helpers go through it. The last function recolours an icon by keeping only its alpha.
 */
#include "customcolordefinitions.h"

#include <QDebug>
#include <QImage>

namespace CustomColorDefinitions {

const QColor Bright_Green(82, 255, 96);
const QColor Green(82, 225, 96);
const QColor Pale_Green(82, 190, 96);
const QColor Bright_Yellow(215, 190, 0);
const QColor Yellow(195, 175, 0);
const QColor Pale_Yellow(175, 160, 0);
const QColor Invalid_Value_Yellow(180, 180, 85);
// The order must match the numbering in getCustomColorFromEnum, because getColorFromColorName uses
// a name's list index as the palette number.
const QList<QString> ListOfColors { QStringLiteral("Bright_Green"), QStringLiteral("Green"),
                                    QStringLiteral("Pale_Green"),   QStringLiteral("Bright_Yellow"),
                                    QStringLiteral("Yellow"),       QStringLiteral("Pale_Yellow") };

// Number 0 and any value outside 0 to 5, such as -1 or 6, give Bright_Green. Invalid_Value_Yellow
// is never returned here.
QColor getCustomColorFromEnum(int n)
{
    switch (n) {
    case 1:
        return Green;
    case 2:
        return Pale_Green;
    case 3:
        return Bright_Yellow;
    case 4:
        return Yellow;
    case 5:
        return Pale_Yellow;
    default:
        return Bright_Green;
    }
}

QString getColorNameFromEnum(int n)
{
    // Out of range falls back like the colour does, rather than reading past the list.
    return ListOfColors.value(n, ListOfColors.first());
}

// For example, n = 3 gives Bright_Yellow and the text "rgb(215, 190, 0)". An out-of-range n gives
// the Bright_Green text.
QString getColorRgbFromEnum(int n)
{
    const QColor color = getCustomColorFromEnum(n);
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// The name must match exactly, case included. "Yellow" is at index 4 and gives Yellow; an unknown
// name is logged and gives Bright_Green.
QColor getColorFromColorName(const QString& name)
{
    const int index = ListOfColors.indexOf(name);
    if (index < 0) {
        qDebug() << "Wrong color name as argument in CustomColorDefinitions::getColorFromColorName()";
        return Bright_Green;
    }
    return getCustomColorFromEnum(index);
}

QPixmap tintedAlphaPixmap(const QString& resource, const QColor& colour)
{
    // Converting to ARGB32 lets each pixel be read below as one 32-bit QRgb, whatever the
    // resource's own format.
    const QImage source = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    QImage alpha(source.size(), QImage::Format_Indexed8);
    // Entry i is the colour with alpha i, so a pixel whose index is the source alpha shows the
    // colour at the source's opacity.
    QVector<QRgb> table(256);
    for (int grey = 0; grey < 256; ++grey)
        table[grey] = qRgba(colour.red(), colour.green(), colour.blue(), grey);
    alpha.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        // Rows are read through their scan lines because image rows can be padded; only the first
        // width pixels of each row are used.
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = alpha.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    return QPixmap::fromImage(alpha);
}

} // namespace CustomColorDefinitions
