#pragma once

#include "abstractmodelinterface.h"

#include <QPointer>

#include <functional>

class PasswordWidget;
class SetupPropertyInfo;

// Common ground of the setup interfaces: the password gate. A protected
// setting changes only while the maintenance login is valid; without it
// every path that would change one shows the password page instead.
class SetupModelInterface : public AbstractModelInterface
{
    Q_OBJECT
public:
    explicit SetupModelInterface(QObject* parent = nullptr);

    virtual void showPasswordWidget();
    // Also makes the widget's login the one protected settings are written under.
    virtual void setPasswordWidget(PasswordWidget* widget);
    virtual void getProperty(PropertyInfo* info, const QString& systemType);
    virtual void changePropertyFromRuntimeScreen(PropertyInfo* info, const QString& systemType) = 0;

    bool isLoggedIn() const { return m_logged_in; }
    // True when the property may be changed now; for a protected setting
    // without login it shows the password page and gives false.
    // An action given here is carried out once the correct password has been
    // entered on the page this shows; a cancel forgets it.
    bool passwordGateOpen(const PropertyInfo* info, std::function<void()> afterLogin = {});
    // The same gate for a maintenance command that no bound setting carries.
    bool maintenanceGateOpen(std::function<void()> afterLogin = {});

public slots:
    void login();
    void logout();

protected:
    // While the operator edits the setting here, a write of it refused for
    // want of a login (the login ran out meanwhile) brings the password page
    // back, so the change does not vanish unexplained. Writes the program
    // makes by itself never ask.
    void watchLoginWhileEditing(SetupPropertyInfo* info);
    void stopWatchingLogin();

private:
    bool m_logged_in = false;
    QPointer<SetupPropertyInfo> m_edited;
    std::function<void()> m_after_login;
    QPointer<PasswordWidget> m_password_widget;
};
