#pragma once

#include <QWidget>

class QLabel;
class QVirtualKeyboard;

// The full-screen value editor of the setup pages: a caption "Enter <name>:"
// above the touch keyboard.
class KeyBoardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit KeyBoardScreen(QWidget* parent = nullptr);

    QVirtualKeyboard* getKeyboard() const { return m_keyboard; }
    void setLabel(const QString& text);
    QString label() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();

    QLabel* m_caption = nullptr;
    QVirtualKeyboard* m_keyboard = nullptr;
};
