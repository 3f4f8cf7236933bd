/*
 * Holds the maintenance-login state shared by the setup interfaces and the password gate built on
 * it. passwordGateOpen lets unprotected properties through and hands protected ones to
 * maintenanceGateOpen, which passes when logged in or else stores an action and shows the password
 * page. The page's login signal sets the flag and runs the stored action once; its cancel forgets
 * it. setPasswordWidget also installs the process-wide login check in SetupPropertyInfo, so
 * protected writes follow the page's own logged state rather than this flag.
 */
#include "setupmodelinterface.h"

#include "setuppropertyinfo.h"

#include "widgets/dialoghost.h"
#include "widgets/passwordwidget.h"
#include "widgets/qvirtualkeyboard.h"

#include <QPushButton>

#include <utility>

SetupModelInterface::SetupModelInterface(QObject* parent)
    : AbstractModelInterface(parent)
{
}

void SetupModelInterface::setPasswordWidget(PasswordWidget* widget)
{
    // Removes the old widget's connections to this object, so its login and logout no longer
    // change this state.
    if (m_password_widget)
        disconnect(m_password_widget, nullptr, this, nullptr);
    m_password_widget = widget;
    if (!widget)
        return;
    connect(widget, &PasswordWidget::login, this, &SetupModelInterface::login);
    connect(widget, &PasswordWidget::logout, this, &SetupModelInterface::logout);
    connect(widget, &PasswordWidget::cancel, widget, &QWidget::hide);
    connect(widget, &PasswordWidget::cancel, this, [this] { m_after_login = {}; });
    // The check holds a QPointer, so once the widget is destroyed it reports no login instead of
    // touching a dead object.
    QPointer<PasswordWidget> guard(widget);
    SetupPropertyInfo::setLoginCheck([guard] { return guard && guard->isLogged(); });
}

void SetupModelInterface::showPasswordWidget()
{
    if (!m_password_widget)
        return;
    m_password_widget->show();
    m_password_widget->raise();
    if (QVirtualKeyboard* keyboard = m_password_widget->getKeyboard()) {
        keyboard->show();
        keyboard->raise();
    }
    if (DialogHost* host = DialogHost::of(m_password_widget))
        host->raiseBrightnessWidget();
}

void SetupModelInterface::login()
{
    if (m_password_widget)
        m_password_widget->hide();
    m_logged_in = true;
    // std::exchange empties m_after_login before the action runs, so each stored action runs at
    // most once, even if it passes a gate again.
    if (const std::function<void()> action = std::exchange(m_after_login, {}))
        action();
}

void SetupModelInterface::logout()
{
    // Only this flag is cleared; SetupPropertyInfo's check asks the widget itself.
    m_logged_in = false;
}

void SetupModelInterface::getProperty(PropertyInfo* info, const QString& systemType)
{
    m_current_property = info;
    auto* setupInfo = qobject_cast<SetupPropertyInfo*>(info);
    // A property that is not a setup property has no button.
    m_pressed_button = setupInfo ? setupInfo->getButton() : nullptr;
    m_system_type = systemType;
    m_current_name = info ? info->getName() : QString();
}

void SetupModelInterface::watchLoginWhileEditing(SetupPropertyInfo* info)
{
    // Only one setting is watched at a time; an earlier watch is dropped first.
    stopWatchingLogin();
    m_edited = info;
    if (info)
        connect(info, &SetupPropertyInfo::loginRequired, this, &SetupModelInterface::showPasswordWidget);
}

void SetupModelInterface::stopWatchingLogin()
{
    if (m_edited)
        disconnect(m_edited, &SetupPropertyInfo::loginRequired, this, &SetupModelInterface::showPasswordWidget);
    m_edited = nullptr;
}

bool SetupModelInterface::passwordGateOpen(const PropertyInfo* info, std::function<void()> afterLogin)
{
    const auto* setupInfo = qobject_cast<const SetupPropertyInfo*>(info);
    // A property that is not a SetupPropertyInfo, null included, passes the gate without login.
    if (!setupInfo || !setupInfo->isProtected())
        return true;
    return maintenanceGateOpen(std::move(afterLogin));
}

bool SetupModelInterface::maintenanceGateOpen(std::function<void()> afterLogin)
{
    if (m_logged_in)
        return true;
    // A later refusal replaces any pending action; only the last one runs after login.
    m_after_login = std::move(afterLogin);
    showPasswordWidget();
    return false;
}
