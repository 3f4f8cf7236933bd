#pragma once

#include "nmea/signalemitter.h"
#include "widgets/runtimescreenbutton.h"

#include <QObject>
#include <QPointer>
#include <QString>

class PropertyInfo;
class RuntimeEnumPropertyInfo;

// Binding of one runtime-page field (information field or bottom bar) to
// the property its selector names: keeps the field's value, label and
// integrity colour in step with that property, follows changes of the
// selector and of the transducer connector shown, and passes presses on to
// the model interfaces through one shared hub.
class AbstractButtonInfo : public QObject
{
    Q_OBJECT
public:
    AbstractButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* selector, QObject* parent);

    static SignalEmitter* getSignalEmitter();

    // Binds another property and writes its name into the selector.
    void setPropertyInfo(PropertyInfo* info);

    PropertyInfo* getPropertyInfo() const { return m_property_info; }
    RuntimeEnumPropertyInfo* getSelector() const { return m_selector; }
    RuntimeScreenButton* getButton() const { return m_button; }
    QString getRuntimeButtonName() const { return m_runtime_button_name; }
    QString getSystemType() const { return m_system_type; }
    ButtonType getPressedButtonType() const { return m_pressed_button_type; }
    QString getCurrentButtonConnector() const { return m_current_connector; }

public slots:
    virtual void changePropertyInfo(QString value) = 0;
    virtual void buttonPressed(ButtonType type) = 0;
    virtual void buttonReleased() = 0;
    void changeValue(QString value);
    void changeDisplayedName(QString name);
    void setCurrentButtonConnector(QString connector);
    void integrityOfPropertyChanged(bool ok);

protected:
    // The property the selector names now: with runtime values first when
    // asked, then the setup and local-setup settings of the object that holds
    // the choice for the current connector. None when nothing fits.
    PropertyInfo* resolvePropertyInfo(bool runtimeValuesFirst) const;
    // Re-resolves and rebinds without writing the selector; failureText is
    // raised when nothing fits.
    void rebind(bool runtimeValuesFirst, const QString& failureText, bool logWithPrefix);
    void storePressedButtonType(ButtonType type) { m_pressed_button_type = type; }
    [[noreturn]] void failToResolve(const QString& failureText, bool logWithPrefix) const;

private:
    void connectPropertyInfo();
    void disconnectPropertyInfo();
    void showTexts();

    QString m_current_connector = QStringLiteral("1");
    // Gone with its screen; the info then shows nothing.
    QPointer<RuntimeScreenButton> m_button;
    ButtonType m_pressed_button_type = SingleButton;
    QString m_system_type;
    QString m_runtime_button_name;
    PropertyInfo* m_property_info = nullptr;
    RuntimeEnumPropertyInfo* m_selector = nullptr;
};
