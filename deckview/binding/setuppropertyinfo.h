#pragma once

#include "propertyinfo.h"

#include "nmea/signalemitter.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <functional>

class QPushButton;

// Binding of one operator setting (shared setup or local setup) to its
// buttons. Presses go to one process-wide hub, where the model interfaces
// decide what a press means. A protected setting is written only while the
// maintenance login is valid, whatever path asks for the write.
class SetupPropertyInfo : public PropertyInfo
{
    Q_OBJECT
public:
    // Tells whether the maintenance login is valid now.
    using LoginCheck = std::function<bool()>;

    SetupPropertyInfo(const QString& definition, SerializableClass* source);

    void setSourceClass(SerializableClass* source) override;

    void setButton(QPushButton* button);
    QPushButton* getButton() const { return m_button; }
    void addAlternativeButton(QPushButton* button, bool followText);
    void removeAlternativeButton(QPushButton* button);

    bool isProtected() const { return m_protected; }
    bool isLocal() const { return m_local; }

    static SignalEmitter* getSignalEmitter();

    // The login that protected settings need; without one they are never
    // written. The screens hand in the password page's state.
    static void setLoginCheck(LoginCheck check);

public slots:
    virtual void buttonPressed() = 0;
    virtual void buttonReleased() = 0;

signals:
    // A write of this protected setting was refused for want of a login.
    void loginRequired();
    // An entered value was refused; the text names the setting and says why.
    void valueRefused(QString message);

protected:
    // True when the setting may be written now; for a protected setting
    // without a valid login it says so (loginRequired) and gives false.
    bool writeAllowed();
    // Refuses a value: tells listeners and the operator, in the validator's words.
    void refuseValue(const QString& reason);
    void setMainButtonText();

private:
    static LoginCheck& loginCheck();

    bool m_protected = false;
    bool m_local = false;
    // Gone with its screen.
    QPointer<QPushButton> m_button;
    QList<QPushButton*> m_alternative_buttons;
};
