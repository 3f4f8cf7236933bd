/*
 * Builds the letter page of the on-screen keyboard on the KeyboardLayout base: an entry row and
 * four key rows. The letters go in one button group, and Shift, Backspace, 123, Cancel, Space and
 * Enter go in another. Each group's click lands in one slot, which types, edits, or first hands
 * the function text to handleCommonFunctionKey. Shift state lives in two flags: pressShift cycles
 * them and a letter press resets the one-shot flag. showLetterCase then re-cases every letter
 * key's text from those flags.
 */
#include "alphabeticalkeyboard.h"

#include "widgetresources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const IndicatorOff = "rgb(240, 240, 240)";
const char* const IndicatorShift = "rgb(0, 0, 240)";
const char* const IndicatorCapsLock = "rgb(240, 0, 0)";

QHBoxLayout* keyRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}
} // namespace

AlphabeticalKeyboard::AlphabeticalKeyboard(QWidget* parent)
    : KeyboardLayout(parent)
{
    WidgetResources::load();
    buildKeys();
    finishKeys();
    connect(m_characterKeys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &AlphabeticalKeyboard::slotLetterKeyClicked);
    connect(m_functionKeys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &AlphabeticalKeyboard::slotFuncKeyClicked);
}

void AlphabeticalKeyboard::addLetterRow(QBoxLayout* row, const QString& letters, int stretch, int& id)
{
    for (const QChar c : letters) {
        QPushButton* key = createKey(QString(c));
        // Letter ids run on across rows through id: q to p get 0 to 9, a to l get 10 to 18, and z
        // to m get 19 to 25.
        m_characterKeys->addButton(key, id++);
        row->addWidget(key, stretch);
    }
}

void AlphabeticalKeyboard::buildKeys()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(this);
    outer->addWidget(inner);
    auto* rows = new QVBoxLayout(inner);
    rows->setSpacing(3);
    rows->setContentsMargins(5, 5, 5, 5);

    auto* entryRow = keyRow();
    m_entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    entryRow->addWidget(m_entry);
    // Stretch factors set the row heights: the entry row takes 5 parts and each key row takes 6,
    // so the entry gets 5 of 29 parts.
    rows->addLayout(entryRow, 5);

    int id = 0;
    auto* row1 = keyRow();
    addLetterRow(row1, QStringLiteral("qwertyuiop"), 1, id);
    rows->addLayout(row1, 6);

    auto* row2 = keyRow();
    // Equal stretches on either side centre the nine keys; with stretch 2 per key and 1 per side,
    // the row splits into 20 parts.
    row2->addStretch(1);
    addLetterRow(row2, QStringLiteral("asdfghjkl"), 2, id);
    row2->addStretch(1);
    rows->addLayout(row2, 6);

    auto* row3 = keyRow();
    QPushButton* shift = createKey(QString());
    shift->setIcon(QIcon(QStringLiteral(":/Resources/arrow.png")));
    // Ids 0 and 1 are how slotFuncKeyClicked recognises Shift and Backspace, since both keys carry
    // icons and no text.
    m_functionKeys->addButton(shift, 0);
    row3->addWidget(shift, 3);
    addLetterRow(row3, QStringLiteral("zxcvbnm"), 2, id);
    QPushButton* backspace = createKey(QString());
    backspace->setIcon(QIcon(QStringLiteral(":/Resources/delArrow.png")));
    m_functionKeys->addButton(backspace, 1);
    row3->addWidget(backspace, 3);
    rows->addLayout(row3, 6);

    auto* row4 = keyRow();
    const QList<QPair<QString, int>> functions { { "123", 3 }, { "Cancel", 4 }, { "Space", 7 }, { "Enter", 4 } };
    for (int i = 0; i < functions.size(); ++i) {
        QPushButton* key = createKey(functions.at(i).first);
        // Ids continue from 2, so 123, Cancel, Space and Enter get 2 to 5; the second value of
        // each pair is the key's width stretch.
        m_functionKeys->addButton(key, i + 2);
        row4->addWidget(key, functions.at(i).second);
    }
    rows->addLayout(row4, 6);

    // The indicator is sized once, from the Shift key as laid out now.
    outer->activate();
    // activate() applies both layouts now so that shift->height() comes from the layout; for
    // example, a 60-pixel key gives a 20-pixel indicator placed 15 pixels in from its corner.
    rows->activate();
    const int keyHeight = shift->height();
    m_shiftIndicator = new QLabel(shift);
    m_shiftIndicator->setFixedSize(keyHeight / 3, keyHeight / 3);
    m_shiftIndicator->move(keyHeight / 4, keyHeight / 4);
    setIndicator(IndicatorOff);
}

QString AlphabeticalKeyboard::entryStyle(int pixels, bool flash, bool resized) const
{
    if (resized) {
        return QStringLiteral("QLineEdit {color:black; font: %1px; background-color: rgb(240, 255, 255);%2}")
            .arg(pixels)
            .arg(flash ? QStringLiteral(" ") : QString());
    }
    return QStringLiteral("QLineEdit {color: black; font: %1px; background-color: rgb(240, 255, 255)%2}")
        .arg(pixels)
        .arg(flash ? QStringLiteral(" ") : QString());
}

void AlphabeticalKeyboard::setIndicator(const char* background)
{
    // A radius of half the width rounds the square label into a circle: a 20-pixel indicator gets
    // radius 10.
    m_shiftIndicator->setStyleSheet(
        QStringLiteral("QLabel{border: 1px solid gray;border-radius: %1px;background: %2;}")
            .arg(m_shiftIndicator->width() / 2)
            .arg(QLatin1String(background)));
}

void AlphabeticalKeyboard::showLetterCase()
{
    const bool upper = m_shift || m_capsLock;
    // Each key's own text is re-cased in place, so the letter keys must hold only letters for
    // toUpper and toLower to round-trip.
    for (QAbstractButton* key : m_characterKeys->buttons())
        key->setText(upper ? key->text().toUpper() : key->text().toLower());
}

void AlphabeticalKeyboard::slotLetterKeyClicked(QAbstractButton* key)
{
    typeCharacter(key->text());
    // Shift is one-shot: after one letter it clears and the keys drop back to lower case; caps
    // lock is left as it is because only m_shift is checked.
    if (m_shift) {
        m_shift = false;
        setIndicator(IndicatorOff);
        showLetterCase();
    }
}

void AlphabeticalKeyboard::pressShift()
{
    if (m_capsLock) {
        m_capsLock = false;
        m_shift = false;
        setIndicator(IndicatorOff);
    } else if (m_shift) {
        m_capsLock = true;
        m_shift = false;
        setIndicator(IndicatorCapsLock);
    } else {
        m_shift = true;
        setIndicator(IndicatorShift);
    }
    emitKey(Qt::Key_CapsLock);
    showLetterCase();
}

void AlphabeticalKeyboard::slotFuncKeyClicked(QAbstractButton* key)
{
    if (key == m_functionKeys->button(0)) {
        pressShift();
        return;
    }
    if (key == m_functionKeys->button(1)) {
        typeBackspace();
        return;
    }
    // Whatever handleCommonFunctionKey reports as handled ends here; otherwise the text is matched
    // against 123 and Space, and any other text does nothing.
    if (handleCommonFunctionKey(key->text()))
        return;
    if (key->text() == QLatin1String("123")) {
        emitKey(Qt::Key_CapsLock);
        emit sigSwitchLayout();
    } else if (key->text() == QLatin1String("Space")) {
        // Space edits the entry text directly before reporting the key.
        m_entry->setText(m_entry->text() + QLatin1Char(' '));
        emitKey(Qt::Key_Space);
    }
}
