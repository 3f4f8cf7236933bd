#pragma once

#include "abstractmodelinterface.h"

#include <QPointer>

class PasswordWidget;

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
    bool passwordGateOpen(const PropertyInfo* info);

public slots:
    void login();
    void logout();

private:
    bool m_logged_in = false;
    QPointer<PasswordWidget> m_password_widget;
};
