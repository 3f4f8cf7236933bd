#pragma once

#include "setupmodelinterface.h"

#include "nmea/signalemitter.h"

#include <QPointer>

class EnumPropertyInfo;
class SetupLongPressScreen;

// Presses on enumerated settings: a short press steps to the next or the
// previous choice, a press held for a second (or any press, where only the
// long press is allowed) opens the list of choices.
class SetupEnumInterface : public SetupModelInterface
{
    Q_OBJECT
public:
    static SetupEnumInterface* instance();

    void setLongPressScreen(SetupLongPressScreen* screen);
    // The list of choices of an enumeration shown on a runtime field.
    void openLongPressDialogForProperty(EnumPropertyInfo* info);
    void changePropertyFromRuntimeScreen(PropertyInfo* info, const QString& systemType) override;
    void getProperty(PropertyInfo* info, const QString& systemType) override;

    EnumPropertyInfo* getCurrentEnum() const { return m_current_enum; }

public slots:
    void buttonOfEnumPropertyInfoPressed(EnumPropertyInfo* info, EnumButtonDir dir);
    void buttonOfEnumPropertyInfoReleased(EnumPropertyInfo* info, EnumButtonDir dir);
    void openLongPressDialog() override;
    void changeEnumPropertyFromLongPress(QString value);
    void turnAutoFunctionsOnFromLongPress();
    void destroyConnectionsToLongPressDialog();

private:
    SetupEnumInterface();
    bool currentEnumValid() const;

    QPointer<SetupLongPressScreen> m_setup_long_press_screen;
    EnumPropertyInfo* m_current_enum = nullptr;
};
