/*
 * Stacks an alphabetical and a numerical key layout over a grey background label and forwards
 * every key from either one through keyPressed. Switching layouts copies the typed text across, so
 * the entry survives the change. A single-shot timer, started on show and restarted by each
 * non-Cancel key, sends a synthetic Cancel when it runs out. Every Cancel, real or synthetic, is
 * emitted first and then hides the widget.
 */
#include "qvirtualkeyboard.h"

#include "alphabeticalkeyboard.h"
#include "numericalkeyboard.h"

#include <QLabel>
#include <QStackedLayout>

QVirtualKeyboard::QVirtualKeyboard(QWidget* parent)
    : QWidget(parent)
{
    // Registration lets KeyEventInfo travel through queued connections.
    qRegisterMetaType<KeyEventInfo>("KeyEventInfo");
    // Without a parent the keyboard starts at 320×160.
    resize(parent ? parent->size() : QSize(320, 160));
    m_background = new QLabel(this);
    m_background->setStyleSheet(QStringLiteral("background-color:rgb(105, 105, 105);"));
    m_background->setGeometry(rect());

    m_alphabetical = new AlphabeticalKeyboard(this);
    m_numerical = new NumericalKeyboard(this);
    m_layouts = new QStackedLayout;
    m_layouts->addWidget(m_alphabetical);
    m_layouts->addWidget(m_numerical);
    QWidget::setLayout(m_layouts);
    m_layouts->setContentsMargins(0, 0, 0, 0);
    m_layouts->setCurrentIndex(0);

    // Both layouts report through the same two slots, so receivers never need to know which one is
    // shown.
    for (KeyboardLayout* keys : { static_cast<KeyboardLayout*>(m_alphabetical),
                                  static_cast<KeyboardLayout*>(m_numerical) }) {
        connect(keys, &KeyboardLayout::sigKeyPressed, this, &QVirtualKeyboard::slotKeyPressed);
        connect(keys, &KeyboardLayout::sigSwitchLayout, this, &QVirtualKeyboard::slotSwitchLayout);
    }

    m_inactivityTimer.setSingleShot(true);
    m_inactivityTimer.setInterval(InactivityMs);
    connect(&m_inactivityTimer, &QTimer::timeout, this,
            [this] { slotKeyPressed(KeyEventInfo(QEvent::KeyPress, Qt::Key_Cancel, QString())); });
}

KeyboardLayout* QVirtualKeyboard::shownLayout() const
{
    if (m_layouts->currentIndex() == 1)
        return m_numerical;
    return m_alphabetical;
}

QString QVirtualKeyboard::layout() const
{
    switch (m_layouts->currentIndex()) {
    case 0:
        return QStringLiteral("Alphabetical");
    case 1:
        return QStringLiteral("Numerical");
    default:
        return QString();
    }
}

QString QVirtualKeyboard::text() const
{
    return shownLayout()->getText();
}

void QVirtualKeyboard::setEnabled1(bool enabled)
{
    // findChildren is recursive, so every key and line in both layouts is switched, not just the
    // two layout widgets.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(enabled);
}

void QVirtualKeyboard::setEchoMode(QLineEdit::EchoMode mode)
{
    m_alphabetical->entryLine()->setEchoMode(mode);
    m_numerical->entryLine()->setEchoMode(mode);
}

void QVirtualKeyboard::slotSetText(const QString& text)
{
    m_alphabetical->setText(text);
    m_numerical->setText(text);
}

void QVirtualKeyboard::slotSwitchLayout()
{
    const int other = m_layouts->currentIndex() == 0 ? 1 : 0;
    KeyboardLayout* target = other == 0 ? static_cast<KeyboardLayout*>(m_alphabetical)
                                        : static_cast<KeyboardLayout*>(m_numerical);
    // The text is handed over before the switch, so "12" typed on the letters appears on the
    // digits.
    target->setText(shownLayout()->getText());
    m_layouts->setCurrentIndex(other);
}

void QVirtualKeyboard::setLayout(const QString& layoutType)
{
    // While switching is disabled, requests by layout name are ignored; slotSwitchLayout itself is
    // not gated.
    if (!m_layoutSwitchEnabled)
        return;
    int wanted = -1;
    if (layoutType == QLatin1String("Numerical"))
        wanted = 1;
    else if (layoutType == QLatin1String("Alphabetical"))
        wanted = 0;
    if (wanted >= 0 && wanted != m_layouts->currentIndex())
        slotSwitchLayout();
}

void QVirtualKeyboard::enableLayoutSwitch()
{
    m_layoutSwitchEnabled = true;
}

void QVirtualKeyboard::disableLayoutSwitch()
{
    m_layoutSwitchEnabled = false;
}

void QVirtualKeyboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_background->setGeometry(rect());
    // Lowered so the re-fitted background stays behind the layouts.
    m_background->lower();
    m_inactivityTimer.start();
}

void QVirtualKeyboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_alphabetical->resize(size());
    m_numerical->resize(size());
}

// The inactivity timer is deliberately left running when the keyboard is
// hidden from outside: a late Cancel then reaches the receiver.
void QVirtualKeyboard::slotKeyPressed(KeyEventInfo info)
{
    emit keyPressed(info);
    if (info.key == Qt::Key_Cancel)
        hide();
    else
        m_inactivityTimer.start();
}
