/*
 * Drives typed entry for value settings: a press relayed through the hub makes the value current,
 * passes the validity, auto-function and password gates and opens the keyboard screen. Key events
 * from the virtual keyboard edit a local text buffer, shown on the keyboard with the current unit
 * appended. Enter checks the buffer with the validator captured at opening and writes it in the
 * current unit; Cancel discards it. Closing the keyboard either way ends the login watch started
 * on opening. Releases and long presses do nothing here.
 */
#include "setupvalueinterface.h"

#include "valuepropertyinfo.h"

#include "settings/ipvalidator.h"
#include "settings/validator.h"
#include "widgets/customdialog.h"
#include "widgets/dialoghost.h"
#include "widgets/keyboardscreen.h"
#include "widgets/qvirtualkeyboard.h"

SetupValueInterface::SetupValueInterface()
{
    SignalEmitter* hub = SetupPropertyInfo::getSignalEmitter();
    connect(hub, &SignalEmitter::signalButtonOfValuePropertyInfoPressed, this,
            &SetupValueInterface::buttonOfValuePropertyInfoPressed);
    connect(hub, &SignalEmitter::signalButtonOfValuePropertyInfoReleased, this,
            &SetupValueInterface::buttonOfValuePropertyInfoReleased);
}

SetupValueInterface* SetupValueInterface::instance()
{
    // Created on the first call and never deleted, so the hub connections are made once.
    static SetupValueInterface* interface = new SetupValueInterface;
    return interface;
}

void SetupValueInterface::setKeyboard(KeyBoardScreen* keyboard)
{
    // If the old screen was already destroyed the QPointer is null and nothing is disconnected.
    if (m_keyboard_screen)
        disconnect(m_keyboard_screen->getKeyboard(), nullptr, this, nullptr);
    m_keyboard_screen = keyboard;
    if (keyboard)
        connect(keyboard->getKeyboard(), &QVirtualKeyboard::keyPressed, this, &SetupValueInterface::slotKeyPressed);
}

void SetupValueInterface::getProperty(PropertyInfo* info, const QString& systemType)
{
    SetupModelInterface::getProperty(info, systemType);
    // Null for a property that is not a value, which makes showKeyboard return at once.
    m_current_value = qobject_cast<ValuePropertyInfo*>(info);
}

void SetupValueInterface::changePropertyFromRuntimeScreen(PropertyInfo* info, const QString& systemType)
{
    // The property is recorded before the gate; no action is passed, so after the password the
    // operator has to ask again.
    getProperty(info, systemType);
    if (passwordGateOpen(info))
        showKeyboard();
}

void SetupValueInterface::buttonOfValuePropertyInfoPressed(ValuePropertyInfo* info)
{
    // The hub passes no system type, so the one from the previous getProperty is kept.
    getProperty(info, m_system_type);
    if (!info->getValidityFromSourceProperty() || autoFunctionsGateFired(info))
        return;
    if (passwordGateOpen(info))
        showKeyboard();
}

void SetupValueInterface::buttonOfValuePropertyInfoReleased(ValuePropertyInfo*)
{
}

void SetupValueInterface::openLongPressDialog()
{
}

// A value without validator is shown only; it opens no keyboard.
void SetupValueInterface::showKeyboard()
{
    // Also returns quietly when no keyboard screen has been set.
    if (!m_current_value || !m_current_value->getValidator() || !m_keyboard_screen)
        return;
    m_typed_text.clear();
    m_unit_text = m_current_value->getCurrentUnit();
    // Captured here, so Enter checks the text with the validator that was current when the
    // keyboard opened.
    m_validator = m_current_value->getValidator();
    QVirtualKeyboard* keyboard = m_keyboard_screen->getKeyboard();
    // IP addresses also get the numeric layout.
    const bool numeric = m_current_value->isNumeric() || m_current_value->isIp();
    keyboard->setLayout(numeric ? QStringLiteral("Numerical") : QStringLiteral("Alphabetical"));
    showTypedText();
    m_keyboard_screen->show();
    m_keyboard_screen->raise();
    m_keyboard_screen->setLabel(m_current_value->getNameToDisplay());
    keyboard->show();
    keyboard->raise();
    if (DialogHost* host = DialogHost::of(m_keyboard_screen))
        host->raiseBrightnessWidget();
    // Ends in hideKeyboardScreen, after Enter or Cancel.
    watchLoginWhileEditing(m_current_value);
}

void SetupValueInterface::slotKeyPressed(KeyEventInfo event)
{
    switch (event.key) {
    case Qt::Key_Backspace:
        backspaceKeyPressed();
        break;
    case Qt::Key_Enter:
        enterKeyPressed();
        break;
    // Ignored, so it adds nothing to the typed text.
    case Qt::Key_CapsLock:
        break;
    case Qt::Key_Cancel:
        cancelKeyPressed();
        break;
    default:
        letterOrNumberKeyPressed(event);
        break;
    }
}

void SetupValueInterface::backspaceKeyPressed()
{
    // chop(1) on an empty buffer leaves it empty.
    m_typed_text.chop(1);
    showTypedText();
}

void SetupValueInterface::letterOrNumberKeyPressed(const KeyEventInfo& event)
{
    m_typed_text.append(event.text);
    showTypedText();
}

void SetupValueInterface::cancelKeyPressed()
{
    m_typed_text.clear();
    hideKeyboardScreen();
}

// An accepted address outside the approved ranges is written all the same,
// with a warning.
void SetupValueInterface::enterKeyPressed()
{
    if (!m_current_value || !m_validator) {
        hideKeyboardScreen();
        return;
    }
    // The check uses the text as typed, in the current unit; setValueInCurrentUnit checks again
    // and can still refuse, for example without login, and reports that through the setting.
    if (m_validator->validate(m_typed_text)) {
        m_current_value->setValueInCurrentUnit(m_typed_text);
        const auto* ipValidator = dynamic_cast<const IpValidator*>(m_validator);
        if (ipValidator && !ipValidator->isApproved())
            showValueUnapprovedDialog();
    } else {
        // Nothing is written; the dialog names the setting and gives the validator's message.
        showDataInvalidDialog();
    }
    // The keyboard closes in every case, so a refused entry has to be typed again from the start.
    hideKeyboardScreen();
}

void SetupValueInterface::showDataInvalidDialog()
{
    showDialog(m_current_value->getNameToDisplay() + QLatin1Char(' ') + m_validator->validationMessage(),
               QStringLiteral("x"));
}

void SetupValueInterface::showValueUnapprovedDialog()
{
    const auto* ipValidator = dynamic_cast<const IpValidator*>(m_validator);
    showDialog(ipValidator ? ipValidator->getUnapprovedValueMessage() : QString(), QStringLiteral("e"));
}

void SetupValueInterface::showDialog(const QString& text, const QString& icon)
{
    if (CustomDialog* dialog = customDialog())
        dialog->showDialog(text, icon, 0);
}

void SetupValueInterface::showTypedText()
{
    if (m_keyboard_screen)
        m_keyboard_screen->getKeyboard()->slotSetText(m_typed_text + QLatin1Char(' ') + m_unit_text);
}

void SetupValueInterface::hideKeyboardScreen()
{
    // Ends the login watch first, so a later refused write of this setting no longer brings the
    // password page back.
    stopWatchingLogin();
    if (m_keyboard_screen)
        m_keyboard_screen->hide();
}
