/*
 * Binds a setting to its main button and any alternative buttons, whose presses and releases go to
 * the subclass's buttonPressed and buttonReleased, which relay them to the single SignalEmitter
 * hub. The protected and local flags come from the definition string, and a local source class
 * turns the local flag on. writeAllowed is the last gate on protected writes: it asks the
 * process-wide login check installed by the password page and emits loginRequired when that fails.
 * refuseValue reports a rejected value as a signal and, when the main button's dialog host has
 * one, in the custom dialog.
 */
#include "setuppropertyinfo.h"

#include "settings/localserializableclass.h"
#include "settings/propertydefinition.h"
#include "settings/settingserror.h"
#include "widgets/customdialog.h"
#include "widgets/dialoghost.h"

#include <QPushButton>

SetupPropertyInfo::SetupPropertyInfo(const QString& definition, SerializableClass* source)
    : PropertyInfo(definition, source)
{
    // Items are matched by substring without regard to case; when an item comes twice, the last
    // one wins.
    for (const QString& item : PropertyDefinition::items(definition)) {
        const QString value = PropertyDefinition::itemValue(item);
        if (item.contains(QLatin1String("isLocal="), Qt::CaseInsensitive))
            m_local = readFlag(value, "wrong isLocal parameter");
        else if (item.contains(QLatin1String("isProtected="), Qt::CaseInsensitive))
            m_protected = readFlag(value, "wrong isProtected parameter");
    }
}

void SetupPropertyInfo::setSourceClass(SerializableClass* source)
{
    PropertyInfo::setSourceClass(source);
    // Only turns local on; a non-local source leaves a definition's isLocal in place.
    if (qobject_cast<LocalSerializableClass*>(source))
        m_local = true;
}

void SetupPropertyInfo::setButton(QPushButton* button)
{
    // The old button is disconnected first so its presses stop reaching this setting.
    if (m_button) {
        disconnect(m_button, &QPushButton::pressed, this, &SetupPropertyInfo::buttonPressed);
        disconnect(m_button, &QPushButton::released, this, &SetupPropertyInfo::buttonReleased);
    }
    m_button = button;
    if (!m_button)
        return;
    m_button->setText(text());
    connect(m_button, &QPushButton::pressed, this, &SetupPropertyInfo::buttonPressed);
    connect(m_button, &QPushButton::released, this, &SetupPropertyInfo::buttonReleased);
}

void SetupPropertyInfo::addAlternativeButton(QPushButton* button, bool followText)
{
    // Null and already added buttons are ignored, so one press is never forwarded twice.
    if (!button || m_alternative_buttons.contains(button))
        return;
    m_alternative_buttons.append(button);
    connect(button, &QPushButton::pressed, this, &SetupPropertyInfo::buttonPressed);
    connect(button, &QPushButton::released, this, &SetupPropertyInfo::buttonReleased);
    if (followText) {
        button->setText(text());
        // With followText the button keeps mirroring the setting's text until it is removed.
        connect(this, &PropertyInfo::textChanged, button, &QPushButton::setText);
    }
}

void SetupPropertyInfo::removeAlternativeButton(QPushButton* button)
{
    if (!m_alternative_buttons.removeOne(button))
        return;
    disconnect(button, &QPushButton::pressed, this, &SetupPropertyInfo::buttonPressed);
    disconnect(button, &QPushButton::released, this, &SetupPropertyInfo::buttonReleased);
    // Runs also when followText was false; it then matches no connection.
    disconnect(this, &PropertyInfo::textChanged, button, &QPushButton::setText);
}

SignalEmitter* SetupPropertyInfo::getSignalEmitter()
{
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}

SetupPropertyInfo::LoginCheck& SetupPropertyInfo::loginCheck()
{
    // Function-local static, empty until setLoginCheck is called; while it is empty every
    // protected write is refused.
    static LoginCheck check;
    return check;
}

void SetupPropertyInfo::setLoginCheck(LoginCheck check)
{
    loginCheck() = std::move(check);
}

bool SetupPropertyInfo::writeAllowed()
{
    if (!m_protected)
        return true;
    const LoginCheck& check = loginCheck();
    // An empty check counts as no login.
    if (check && check())
        return true;
    emit loginRequired();
    return false;
}

void SetupPropertyInfo::refuseValue(const QString& reason)
{
    const QString message = getNameToDisplay_withoutAutoFunc().trimmed() + QLatin1Char(' ') + reason;
    emit valueRefused(message);
    // The dialog is found through the main button, so a setting without one only emits
    // valueRefused.
    if (DialogHost* host = m_button ? DialogHost::of(m_button) : nullptr) {
        if (CustomDialog* dialog = host->getCustomDialog())
            dialog->showDialog(message, QStringLiteral("x"), 0);
    }
}

void SetupPropertyInfo::setMainButtonText()
{
    if (m_button)
        m_button->setText(text());
}
