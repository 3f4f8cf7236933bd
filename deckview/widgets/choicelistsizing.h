#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QListWidget;

// The full-screen choice lists share their list configuration and their
// sizing: rows 55 design pixels high, and the list as high as its rows need
// but never above its design height, both scaled by the height scale.
namespace ChoiceListSizing {

constexpr int RowHeight = 55;

// Single selection, no editing or dragging, alternating rows, per-pixel
// scrolling, top-to-bottom without wrapping.
void configureList(QListWidget* list);
// Height a list of n rows needs at the height scale s.
int neededHeight(int rows, double s);
// Sizes the rows and the list. The largest height is always taken from the
// design height, so repeated calls at one scale give one size.
void sizeList(QListWidget* list, int designMaximumHeight, double s);

// A labelled child of the choice screens' forms: named for the slots bound
// by name, placed at its design geometry, in the forms' 14-point font.
template <typename T>
T* formChild(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* child = new T(text, parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(geometry);
    QFont font = child->font();
    font.setPointSize(14);
    child->setFont(font);
    return child;
}

} // namespace ChoiceListSizing
