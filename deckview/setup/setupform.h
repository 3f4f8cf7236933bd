#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The pieces the setup pages are drawn from: rows of a label with its bound
// button, and the checkable tab buttons under a page.
namespace SetupForm {

constexpr int RowWidth = 291;
constexpr int RowHeight = 64;

// Row `row` of a page: a 291 x 64 label, darker on even rows, and on its
// right a 100 x 40 button that the binding finds by `buttonName`.
QPushButton* addRow(QWidget* parent, int row, const QString& labelText, const QString& buttonName);
// The label of a row, by its background shade.
QString rowStyle(int row);
// Grey when unchecked; the theme colour when checked.
QString tabButtonStyle();
// A checkable tab button of 13 points.
QPushButton* addTabButton(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height);

} // namespace SetupForm
