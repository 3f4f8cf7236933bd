/*
 * Builds the widgets of the setup pages by hand. It makes rows of a grey label plus a button that
 * the binding finds by object name, and checkable tab buttons. Every builder takes its sizes,
 * fonts and base sizes from a RowLook or TabLook value. The row-number and integer-rectangle
 * overloads only turn their arguments into a position and a default look, then call the general
 * builder.
 */
#include "setupform.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Text inset inside every row label, so the text does not touch the left edge of the shaded
// background.
constexpr int LabelIndent = 10;

} // namespace

namespace SetupForm {

void setPoints(QWidget* widget, int points)
{
    // Zero or any negative count leaves the inherited font untouched, which is how a look says
    // "keep the default".
    if (points <= 0)
        return;
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

QString rowStyle(bool darker, bool blackText)
{
    // Alternating the two shades is what stripes a page; black text is appended only when the look
    // asks for it.
    const QString background = darker ? QStringLiteral("background-color:rgb(149, 149, 149);")
                                       : QStringLiteral("background-color:rgb(206, 206, 206);");
    return blackText ? background + QStringLiteral(" color:rgb(0, 0, 0);") : background;
}

QLabel* addRowLabel(QWidget* parent, int y, bool darker, const QString& text, const RowLook& look)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(look.x, y, RowWidth, RowHeight);
    // Base size is set only on request, so pages whose look has baseSizes off keep Qt's default
    // base size.
    if (look.baseSizes)
        label->setBaseSize(RowWidth, RowHeight);
    label->setIndent(LabelIndent);
    label->setStyleSheet(rowStyle(darker, look.blackText));
    setPoints(label, look.labelPoints);
    return label;
}

Row addRow(QWidget* parent, int y, bool darker, const QString& text, const QString& buttonName, const RowLook& look)
{
    QLabel* label = addRowLabel(parent, y, darker, text, look);
    auto* button = new QPushButton(look.buttonText, parent);
    button->setObjectName(buttonName);
    // The look's button rectangle is relative to the label's top left, so it is shifted by the row
    // origin. Example: the default (165, 11) at x 0, y 128 gives a button at (165, 139), size 100
    // x 40.
    button->setGeometry(look.button.translated(look.x, y));
    if (look.baseSizes)
        button->setBaseSize(look.button.size());
    setPoints(button, look.buttonPoints);
    return {label, button};
}

QPushButton* addRow(QWidget* parent, int row, const QString& labelText, const QString& buttonName)
{
    // Rows are stacked by index, so row 2 sits at y 128 and gets the darker shade because 2 is
    // even. The default RowLook supplies fonts and the button rectangle.
    const Row made = addRow(parent, row * RowHeight, row % 2 == 0, labelText, buttonName, RowLook());
    // The label is named "label_" plus the button name so code can find a row's label from its
    // button's name.
    made.label->setObjectName(QStringLiteral("label_") + buttonName);
    return made.button;
}

QString tabButtonStyle()
{
    return QStringLiteral("QPushButton{background-color:rgb(195, 195, 195); color:rgb(0, 0, 0); "
                          "border:2px solid rgb(140, 140, 140); border-radius:7px;}\n"
                          "QPushButton:checked{background-color:rgb(82, 225, 96);}\n"
                          "/*selector=QPushButton:checked=s*//*theme1:background-color*/");
}

QPushButton* addTabButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                          const TabLook& look)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    if (look.baseSize)
        button->setBaseSize(geometry.size());
    button->setCheckable(true);
    // An empty style in the look falls back to the shared tab style. A page can pass its own sheet
    // to replace it entirely.
    button->setStyleSheet(look.style.isEmpty() ? tabButtonStyle() : look.style);
    setPoints(button, look.points);
    return button;
}

QPushButton* addTabButton(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    // Uses the default TabLook, so these buttons get 13-point text, the shared style and a base
    // size.
    return addTabButton(parent, name, text, QRect(x, y, width, height));
}

} // namespace SetupForm
