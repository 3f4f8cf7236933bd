/*
 * Prepares the pop-ups the model interfaces need, as the main screen does at start-up.
 * InterfaceScreen creates the keyboard, password page, choice list and long-press menu as Qt
 * children of a test main screen, hides them and hands them and the custom dialog to the
 * ModelInterfaceContainer singleton. It then logs both setup interfaces out. Tests build a new
 * InterfaceScreen each time, so the container points at fresh widgets and no login carries over.
 * The helpers type by emitting keyPressed on a virtual keyboard and answer the dialog by calling
 * its button slots.
 */
#pragma once

#include "../widgets/testmainscreen.h"
#include "bindingfixture.h"

#include "binding/esdatainfoclass.h"
#include "binding/modelinterfacecontainer.h"
#include "binding/runtimeenumpropertyinfo.h"
#include "binding/setupdatainfo.h"
#include "binding/setupenuminterface.h"
#include "binding/setupvalueinterface.h"
#include "widgets/keyboardscreen.h"
#include "widgets/longpressmenuscreen.h"
#include "widgets/passwordwidget.h"
#include "widgets/qvirtualkeyboard.h"
#include "widgets/setuplongpressscreen.h"

// The main screen's pop-ups handed to the model interfaces, as at start-up,
// with a password page that knows one password and nobody logged in.
class InterfaceScreen
{
public:
    InterfaceScreen()
    {
        keyboard = new KeyBoardScreen(&screen);
        password = new PasswordWidget(&screen);
        choices = new SetupLongPressScreen(&screen);
        menu = new LongPressMenuScreen(&screen);
        // Hidden at the start, so a test can tell which pop-up a press opened by checking
        // isHidden.
        for (QWidget* popup : {static_cast<QWidget*>(keyboard), static_cast<QWidget*>(password),
                               static_cast<QWidget*>(choices), static_cast<QWidget*>(menu)})
            popup->hide();
        // The verifier accepts exactly one string, the one logIn types.
        password->setVerifier([](const QString& typed) { return typed == QLatin1String("quintal"); });
        ModelInterfaceContainer* container = ModelInterfaceContainer::instance();
        container->setKeyboardScreen(keyboard);
        container->setPasswordWidget(password);
        container->setDialog(screen.getCustomDialog());
        container->setRuntimeLongPressScreen(menu);
        container->setSetupLongPressScreen(choices);
        // Both interfaces are logged out because an earlier test may have left a login behind.
        SetupEnumInterface::instance()->logout();
        SetupValueInterface::instance()->logout();
    }

    CustomDialog* dialog() const { return screen.getCustomDialog(); }

    void logIn()
    {
        typeOn(password->getKeyboard(), QStringLiteral("quintal"));
        pressKey(password->getKeyboard(), Qt::Key_Enter);
    }
    // Keys as the value keyboard reports them.
    void type(const QString& text) { typeOn(keyboard->getKeyboard(), text); }
    void press(int key) { pressKey(keyboard->getKeyboard(), key); }
    void answer(bool yes)
    {
        // The buttons are enabled before their slots are called directly.
        dialog()->enableButtons();
        if (yes)
            dialog()->on_ok_btn_clicked();
        else
            dialog()->on_cancel_btn_clicked();
    }

    TestMainScreen screen;
    KeyBoardScreen* keyboard = nullptr;
    PasswordWidget* password = nullptr;
    SetupLongPressScreen* choices = nullptr;
    LongPressMenuScreen* menu = nullptr;

private:
    // Each character becomes its own KeyPress event carrying its code and text, as a real key
    // would send it.
    static void typeOn(QVirtualKeyboard* keys, const QString& text)
    {
        for (const QChar c : text)
            emit keys->keyPressed(KeyEventInfo(QEvent::KeyPress, c.unicode(), QString(c)));
    }
    static void pressKey(QVirtualKeyboard* keys, int key)
    {
        // Control keys such as Enter or Cancel carry only their key code and no text.
        emit keys->keyPressed(KeyEventInfo(QEvent::KeyPress, key, QString()));
    }
};

namespace InterfaceTest {

inline ESDataInfoClass* root()
{
    return ESDataInfoClass::instance();
}

// Looks the name up in the local setup under "ls"; qobject_cast gives null if the name is missing
// or has another info type.
inline RuntimeEnumPropertyInfo* selector(const char* property, const char* page)
{
    return qobject_cast<RuntimeEnumPropertyInfo*>(
        root()->getSetupPropertyInfo(QStringLiteral("ls"), QLatin1String(property), QLatin1String(page)));
}

inline EnumPropertyInfo* autoFunctions()
{
    return root()->getSetupInfo()->getEnumPropertyInfo(QStringLiteral("AutoFunctions"),
                                                       QStringLiteral("OptionsSetup"));
}

} // namespace InterfaceTest
