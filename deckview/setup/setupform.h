#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The pieces the setup pages are drawn from: rows of a label with its bound
// button, and the checkable tab buttons under a page.
namespace SetupForm {

constexpr int RowWidth = 291;
constexpr int RowHeight = 64;
// A 100 x 40 button centred in a row, from the label's top left corner.
constexpr QRect CentredButton(165, 12, 100, 40);

// How a page draws its rows. The defaults are those of the history and
// logging pages; the older pages differ in fonts, offsets and text colour.
struct RowLook
{
    int x = 0;                              // the label's left edge
    int labelPoints = 14;                   // 0 keeps the inherited font
    bool blackText = true;                  // the row style sets the text colour too
    QRect button = QRect(165, 11, 100, 40); // from the label's top left corner
    int buttonPoints = 11;                  // 0 keeps the inherited font
    QString buttonText;
    bool baseSizes = true;                  // labels and buttons keep their size as base size
};

struct Row
{
    QLabel* label;
    QPushButton* button;
};

// Sets the widget's font to `points`; 0 leaves the inherited font alone.
void setPoints(QWidget* widget, int points);

// The label of a row, by its background shade.
QString rowStyle(bool darker, bool blackText = true);
// A row's label alone, 291 x 64 at `y`, for pages that place its button later.
QLabel* addRowLabel(QWidget* parent, int y, bool darker, const QString& text, const RowLook& look = RowLook());
// A row at `y`: its label and, on the label's right, the button that the
// binding finds by `buttonName`.
Row addRow(QWidget* parent, int y, bool darker, const QString& text, const QString& buttonName, const RowLook& look);
// Row `row` of a page in the default look, darker on even rows; the label is
// named after the button.
QPushButton* addRow(QWidget* parent, int row, const QString& labelText, const QString& buttonName);

// How a page draws its tab buttons; the defaults are the shared look.
struct TabLook
{
    QString style;       // empty: tabButtonStyle()
    int points = 13;     // 0 keeps the inherited font
    bool baseSize = true; // the button keeps its size as base size
};

// Grey when unchecked; the theme colour when checked.
QString tabButtonStyle();
// A checkable tab button.
QPushButton* addTabButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                          const TabLook& look = TabLook());
QPushButton* addTabButton(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height);

} // namespace SetupForm
