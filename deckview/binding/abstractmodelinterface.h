#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "widgets/customdialog.h"

class AbstractButtonInfo;
class AbstractDataInfoClass;
class EnumPropertyInfo;
class PropertyInfo;
class QWidget;

// Common ground of the interfaces that turn presses on bound buttons into
// changes of settings: the long-press timer and the gate that asks to turn
// the automatic functions off before a property they drive is changed.
class AbstractModelInterface : public QObject
{
    Q_OBJECT
public:
    static constexpr int LongPressMs = 1000;

    explicit AbstractModelInterface(QObject* parent = nullptr);

    void setCustomDialog(CustomDialog* dialog);
    void showTurningOffAutoFunctionsDialog();

    PropertyInfo* getCurrentProperty() const { return m_current_property; }
    QString getCurrentName() const { return m_current_name; }
    QTimer* longPressTimer() { return &m_long_press_timer; }

public slots:
    virtual void openLongPressDialog() = 0;
    void turnAutoFunctionsOn();
    void turnAutoFunctionsOff();
    void destroyConnectionsToAutoFunctionsDialog();

protected:
    // True when the press must stop here: the property has an automatic mode
    // and the automatic functions are on; the operator is asked instead.
    bool autoFunctionsGateFired(const PropertyInfo* info);
    // Stops the held timer; true when it was running (a short press).
    bool stopHeldTimer();
    // The press, release and hold of a runtime-page field, shared by the
    // information fields and the bottom bars.
    void runtimeFieldPressed(const AbstractButtonInfo* info);
    void runtimeFieldReleased(const AbstractButtonInfo* info);
    void runtimeFieldHeld();
    bool currentPropertyValid() const;
    AbstractDataInfoClass* dataInfo() const { return m_data_info; }
    CustomDialog* customDialog() const { return m_custom_dialog; }

    QWidget* m_pressed_button = nullptr;
    PropertyInfo* m_current_property = nullptr;
    QString m_system_type;
    QString m_current_name;

private:
    QTimer m_long_press_timer;
    AbstractDataInfoClass* m_data_info = nullptr;
    QPointer<CustomDialog> m_custom_dialog;
    EnumPropertyInfo* m_auto_functions_info = nullptr;
};
