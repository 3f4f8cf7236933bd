#pragma once

#include <QList>
#include <QObject>

class BottomBarsModelInterface;
class CustomDialog;
class KeyBoardScreen;
class LongPressMenuScreen;
class PasswordWidget;
class RuntimeModelInterface;
class RuntimeScreenButton;
class SetupEnumInterface;
class SetupLongPressScreen;
class SetupValueInterface;

// Holds the four model interfaces and hands them the widgets of the main
// screen; builds the bindings of the runtime pages' fields.
class ModelInterfaceContainer : public QObject
{
    Q_OBJECT
public:
    static ModelInterfaceContainer* instance();

    void setPasswordWidget(PasswordWidget* widget);
    void setKeyboardScreen(KeyBoardScreen* keyboard);
    void setDialog(CustomDialog* dialog);
    void setRuntimeLongPressScreen(LongPressMenuScreen* screen);
    void setSetupLongPressScreen(SetupLongPressScreen* screen);

    // One binding per field whose name leads to a runtime-page selector of
    // the local setup; other fields stay unbound.
    void initializeRuntimeButtonInfoContainer(const QList<RuntimeScreenButton*>& buttons);
    void initializeBottomBarsInfoContainer(const QList<RuntimeScreenButton*>& buttons);

private:
    ModelInterfaceContainer();

    SetupEnumInterface* m_setup_enum;
    SetupValueInterface* m_setup_value;
    RuntimeModelInterface* m_runtime;
    BottomBarsModelInterface* m_bottom_bars;
};
