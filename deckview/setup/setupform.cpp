#include "setupform.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ButtonX = 165;
constexpr int ButtonY = 11;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 40;
constexpr int LabelPoints = 14;
constexpr int ButtonPoints = 11;
constexpr int TabPoints = 13;
constexpr int LabelIndent = 10;

void setPoints(QWidget* widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

} // namespace

namespace SetupForm {

QString rowStyle(int row)
{
    return row % 2 == 0 ? QStringLiteral("background-color:rgb(149, 149, 149); color:rgb(0, 0, 0);")
                        : QStringLiteral("background-color:rgb(206, 206, 206); color:rgb(0, 0, 0);");
}

QPushButton* addRow(QWidget* parent, int row, const QString& labelText, const QString& buttonName)
{
    auto* label = new QLabel(labelText, parent);
    label->setObjectName(QStringLiteral("label_") + buttonName);
    label->setGeometry(0, row * RowHeight, RowWidth, RowHeight);
    label->setBaseSize(RowWidth, RowHeight);
    label->setIndent(LabelIndent);
    label->setStyleSheet(rowStyle(row));
    setPoints(label, LabelPoints);

    auto* button = new QPushButton(parent);
    button->setObjectName(buttonName);
    button->setGeometry(ButtonX, row * RowHeight + ButtonY, ButtonWidth, ButtonHeight);
    button->setBaseSize(ButtonWidth, ButtonHeight);
    setPoints(button, ButtonPoints);
    return button;
}

QString tabButtonStyle()
{
    return QStringLiteral("QPushButton{background-color:rgb(195, 195, 195); color:rgb(0, 0, 0); "
                          "border:2px solid rgb(140, 140, 140); border-radius:7px;}\n"
                          "QPushButton:checked{background-color:rgb(82, 225, 96);}\n"
                          "/*selector=QPushButton:checked=s*//*theme1:background-color*/");
}

QPushButton* addTabButton(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, width, height);
    button->setBaseSize(width, height);
    button->setCheckable(true);
    button->setStyleSheet(tabButtonStyle());
    setPoints(button, TabPoints);
    return button;
}

} // namespace SetupForm
