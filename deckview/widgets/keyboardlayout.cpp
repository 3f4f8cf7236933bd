/*
 * Base of the on-screen keyboard layouts. A subclass builds its keys with createKey, puts them in
 * m_characterKeys and m_functionKeys, then calls finishKeys to hook up touch tracking, styles and
 * the entry flash. Typed characters and Backspace change the entry line and are reported as
 * KeyEventInfo through sigKeyPressed. Presses on a key pass through, but the filter takes over
 * moves and releases, so the key under the finger at lift-off is the one clicked. Every change of
 * the entry text briefly swaps in the flash style.
 */
#include "keyboardlayout.h"

#include "displayscale.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// How long the flash style stays after the last text change.
constexpr int EntryFlashMs = 150;
}

KeyboardLayout::KeyboardLayout(QWidget* parent)
    : QWidget(parent)
    , m_entry(new QLineEdit(this))
    , m_characterKeys(new QButtonGroup(this))
    , m_functionKeys(new QButtonGroup(this))
{
    // Without a parent, the layout starts at 320 x 240.
    resize(parent ? parent->size() : QSize(320, 240));
    m_textChangeTimer.setSingleShot(true);
    connect(&m_textChangeTimer, &QTimer::timeout, this, &KeyboardLayout::slotTextChangeTimerTimeout);
}

QString KeyboardLayout::getText() const
{
    return m_entry->text();
}

void KeyboardLayout::setText(const QString& text)
{
    m_entry->setText(text);
}

QAbstractButton* KeyboardLayout::characterKey(int id) const
{
    return m_characterKeys->button(id);
}

QAbstractButton* KeyboardLayout::functionKey(int id) const
{
    return m_functionKeys->button(id);
}

QPushButton* KeyboardLayout::createKey(const QString& text)
{
    auto* key = new QPushButton(text, this);
    key->setFocusPolicy(Qt::NoFocus);
    // Ignored size hints let the layouts' stretch factors alone share out each row.
    key->setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored, QSizePolicy::PushButton));
    m_allKeys.append(key);
    return key;
}

void KeyboardLayout::finishKeys()
{
    // finishKeys must run after all keys exist; a key created later gets no filter and no style.
    for (QPushButton* key : qAsConst(m_allKeys))
        key->installEventFilter(this);
    applyStyles(false);
    connect(m_entry, &QLineEdit::textChanged, this, &KeyboardLayout::slotTextChanged);
}

void KeyboardLayout::emitKey(int key, const QString& text)
{
    emit sigKeyPressed(KeyEventInfo(QEvent::KeyPress, key, text));
}

void KeyboardLayout::typeCharacter(const QString& text)
{
    // Characters always append at the end, whatever the cursor position.
    m_entry->setText(m_entry->text() + text);
    // The key code is the first character's Unicode value, e.g. 45 for "-"; empty text reports key
    // 0.
    emitKey(text.isEmpty() ? 0 : text.at(0).unicode(), text);
}

void KeyboardLayout::typeBackspace()
{
    m_entry->backspace();
    emitKey(Qt::Key_Backspace);
}

bool KeyboardLayout::handleCommonFunctionKey(const QString& text)
{
    if (text == QLatin1String("Cancel")) {
        emitKey(Qt::Key_Cancel);
        return true;
    }
    if (text == QLatin1String("Enter")) {
        emitKey(Qt::Key_Enter, QStringLiteral("\r\r"));
        return true;
    }
    return false;
}

QString KeyboardLayout::keyStyle(int pixels)
{
    return QStringLiteral("QPushButton {color: black; font: %1px; background-color: rgb(240, 255, 255);}"
                          "QPushButton:pressed {background-color: rgb(135, 206, 235);}")
        .arg(pixels);
}

void KeyboardLayout::applyStyles(bool resized)
{
    // Font pixels scale from 24, e.g. 36 at a scale of 1.5. Both entry styles are stored so the
    // flash timer restores the current size.
    const int pixels = int(24 * DisplayScale::scale());
    m_entryStyle = entryStyle(pixels, false, resized);
    m_entryFlashStyle = entryStyle(pixels, true, resized);
    m_keyStyle = keyStyle(pixels);
    m_entry->setStyleSheet(m_entryStyle);
    for (QPushButton* key : qAsConst(m_allKeys))
        key->setStyleSheet(m_keyStyle);
    // Icon sizes change only on resize, and only function keys 0 and 1 are sized.
    if (!resized)
        return;
    const int icon = int(24 * DisplayScale::scale());
    for (int id = 0; id < 2; ++id) {
        if (QAbstractButton* key = m_functionKeys->button(id))
            key->setIconSize(QSize(icon, icon));
    }
}

void KeyboardLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyStyles(true);
}

QPushButton* KeyboardLayout::keyAt(const QPoint& globalPosition) const
{
    for (QPushButton* key : m_allKeys) {
        // The first visible key whose own rectangle holds the point wins; hidden keys never match.
        if (key->isVisible() && key->rect().contains(key->mapFromGlobal(globalPosition)))
            return key;
    }
    return nullptr;
}

// A finger slides from key to key: the key under it looks pressed, and the
// key under it at lift-off is the one typed.
bool KeyboardLayout::eventFilter(QObject* watched, QEvent* event)
{
    // Presses pass through, so the touched key looks down at once.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
    QPushButton* under = keyAt(global);
    for (QPushButton* key : qAsConst(m_allKeys))
        key->setDown(event->type() == QEvent::MouseMove && key == under);
    if (event->type() == QEvent::MouseButtonRelease && under)
        under->click();
    // Moves and releases are swallowed, so a key's own release never clicks it. Only the key under
    // the finger at lift-off is clicked, and none is clicked if the finger ends off every key.
    return true;
}

void KeyboardLayout::slotTextChanged(const QString&)
{
    m_entry->setStyleSheet(m_entryFlashStyle);
    // Each change restarts the timer, so the flash lasts until 150 ms after the last change.
    m_textChangeTimer.start(EntryFlashMs);
}

void KeyboardLayout::slotTextChangeTimerTimeout()
{
    m_entry->setStyleSheet(m_entryStyle);
    m_textChangeTimer.stop();
}
