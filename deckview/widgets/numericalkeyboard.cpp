/*
 * Numeric layout of the on-screen keyboard, split 3:1. The left side holds the entry line over a 4
 * x 3 grid of character keys, and the right side holds Backspace, Cancel, Enter and ABC. Character
 * keys type their text. Function keys are told apart by id or by text, and ABC asks the holder to
 * switch to the other layout.
 */
#include "numericalkeyboard.h"

#include "widgetresources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NumericalKeyboard::NumericalKeyboard(QWidget* parent)
    : KeyboardLayout(parent)
{
    // Runs before buildKeys, which takes the Backspace icon from a resource path.
    WidgetResources::load();
    buildKeys();
    // finishKeys must follow buildKeys so that every created key is filtered and styled.
    finishKeys();
    connect(m_characterKeys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &NumericalKeyboard::slotNumKeyClicked);
    connect(m_functionKeys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &NumericalKeyboard::slotFuncKeyClicked);
}

void NumericalKeyboard::buildKeys()
{
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(5);
    outer->setContentsMargins(5, 5, 5, 5);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->setContentsMargins(0, 0, 0, 0);
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    right->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(left, 3);
    outer->addLayout(right, 1);

    // Stretch 5 against 6 for each key row gives the entry 5/29 of the left height.
    left->addWidget(m_entry, 5);
    m_entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const QStringList rows { "123", "456", "789", "-0." };
    int id = 0;
    for (const QString& row : rows) {
        auto* rowLayout = new QHBoxLayout;
        rowLayout->setSpacing(3);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        for (const QChar c : row) {
            QPushButton* key = createKey(QString(c));
            // Ids run in row order: "1" = 0 through "9" = 8, then "-" = 9, "0" = 10 and "." = 11.
            m_characterKeys->addButton(key, id++);
            rowLayout->addWidget(key, 1);
        }
        left->addLayout(rowLayout, 6);
    }

    // Backspace has no text, so slotFuncKeyClicked recognises it by its id 0 rather than by its
    // label.
    QPushButton* backspace = createKey(QString());
    backspace->setIcon(QIcon(QStringLiteral(":/Resources/delArrow.png")));
    m_functionKeys->addButton(backspace, 0);
    right->addWidget(backspace, 5);
    const QStringList functions { "Cancel", "Enter", "ABC" };
    for (int i = 0; i < functions.size(); ++i) {
        QPushButton* key = createKey(functions.at(i));
        // Cancel, Enter and ABC take ids 1 to 3; with stretch 8 against Backspace's 5, each gets
        // 8/29 of the column.
        m_functionKeys->addButton(key, i + 1);
        right->addWidget(key, 8);
    }
}

QString NumericalKeyboard::entryStyle(int pixels, bool flash, bool) const
{
    return QStringLiteral("QLineEdit {color:black; font: %1px; background-color: rgb(240, 255, 255)%2}")
        .arg(pixels)
        .arg(flash ? QStringLiteral(" ") : QString());
}

void NumericalKeyboard::slotNumKeyClicked(QAbstractButton* key)
{
    typeCharacter(key->text());
}

void NumericalKeyboard::slotFuncKeyClicked(QAbstractButton* key)
{
    if (key == m_functionKeys->button(0)) {
        typeBackspace();
        return;
    }
    if (handleCommonFunctionKey(key->text()))
        return;
    if (key->text() == QLatin1String("ABC")) {
        // ABC reports Caps Lock first and then asks for the layout switch.
        emitKey(Qt::Key_CapsLock);
        emit sigSwitchLayout();
    }
}
