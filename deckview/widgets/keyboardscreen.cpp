/*
 * Full-screen value editor: a caption and a touch keyboard placed by fractions of the screen size.
 * The caption font is scaled by width against the base size.
 */
#include "keyboardscreen.h"

#include "qvirtualkeyboard.h"

#include <QLabel>

KeyBoardScreen::KeyBoardScreen(QWidget* parent)
    : QWidget(parent)
{
    m_caption = new QLabel(this);
    m_caption->setStyleSheet(QStringLiteral("QLabel{background-color:black; font: 14 pt;}"));
    m_caption->setFocusPolicy(Qt::NoFocus);
    m_keyboard = new QVirtualKeyboard(this);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
    setAutoFillBackground(true);
    placeChildren();
    m_caption->show();
    m_keyboard->show();
}

void KeyBoardScreen::setLabel(const QString& text)
{
    // The name is always wrapped, so label() returns "Enter <name>:" rather than the name given.
    m_caption->setText(QStringLiteral("Enter ") + text + QStringLiteral(":"));
}

QString KeyBoardScreen::label() const
{
    return m_caption->text();
}

// The keyboard fills the bottom-left 59 % x 55 %; the caption sits right above it.
void KeyBoardScreen::placeChildren()
{
    // At 800 x 480 the keyboard is 472 x 264 at y 216, and the caption spans y 168 to 216,
    // directly above it.
    const QSize keyboardSize(int(0.59 * width()), int(0.55 * height()));
    m_keyboard->setFixedSize(keyboardSize);
    m_keyboard->move(0, int(0.45 * height()));
    m_caption->setGeometry(0, int(0.9 * height() - keyboardSize.height()), keyboardSize.width(),
                           int(0.1 * height()));
}

void KeyBoardScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
    // The caption font scales from 14 pt by width, e.g. 7 pt at half the base width; without a
    // base width it keeps its size.
    if (baseSize().width() > 0) {
        QFont font = m_caption->font();
        font.setPointSizeF(double(width()) / baseSize().width() * 14);
        m_caption->setFont(font);
    }
}
