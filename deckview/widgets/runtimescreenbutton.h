#pragma once

#include "widgets/customcolordefinitions.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

// Which part of a runtime field was pressed.
enum ButtonType { UpButton = 0, DownButton = 1, SingleButton = 2 };
Q_DECLARE_METATYPE(ButtonType)

// The touch field of the runtime pages' information fields and bottom bars:
// a small label on top, a large value with its unit below, pressed either as
// one button or as an "up" and a "down" half marked by two arrows. It shows
// what its binding sets and reports which part was pressed.
class RuntimeScreenButton : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreenButton(QWidget* parent = nullptr);

    // True shows the single part, false the up and down halves.
    void changeShownButtons(bool single);
    void setButtonDefault(bool isDefault);
    // False turns the texts orange at once.
    void setIntegrityOk(bool ok);
    // Units and key words are set in italics.
    void setButtonText(QString text);
    void setLabelText(QString text);
    void addHtmlMarkupToText(QString& text, const QStringList& words, const QStringList& markups) const;
    void setBottomBarStyleSheet();

    QPushButton* singleButton() const { return m_single_btn; }
    QPushButton* upButton() const { return m_up_btn; }
    QPushButton* downButton() const { return m_down_btn; }
    QLabel* valueLabel() const { return m_value_label; }
    QLabel* textLabel() const { return m_text_label; }
    QLabel* arrowUp() const { return m_arrow_up; }
    QLabel* arrowDown() const { return m_arrow_down; }

signals:
    void buttonPressed(ButtonType type);
    void buttonReleased();

public slots:
    void reloadUpAndDownArrowIcons(enum_ColorPalette color);
    void reloadUpAndDownArrowIcons(QColor color);

private:
    void buildForm();
    void raiseTexts();
    QPushButton* addButton(const char* name, const QRect& geometry, int pointSize);
    QLabel* addLabel(const char* name, const QRect& geometry, int pointSize, const QString& text,
                     const QString& styleSheet);

    QPushButton* m_single_btn = nullptr;
    QLabel* m_text_label = nullptr;
    QPushButton* m_down_btn = nullptr;
    QPushButton* m_up_btn = nullptr;
    QLabel* m_arrow_down = nullptr;
    QLabel* m_arrow_up = nullptr;
    QLabel* m_value_label = nullptr;
};
