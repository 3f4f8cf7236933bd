#pragma once

#include "setupmodelinterface.h"

#include "widgets/keyeventinfo.h"

#include <QPointer>

class KeyBoardScreen;
class Validator;
class ValuePropertyInfo;

// Presses on typed settings: the press opens the on-screen keyboard, and
// Enter writes the typed text once the setting's validator accepts it.
class SetupValueInterface : public SetupModelInterface
{
    Q_OBJECT
public:
    static SetupValueInterface* instance();

    void setKeyboard(KeyBoardScreen* keyboard);
    // Edits a setting shown on a runtime field; protected ones ask for the password first.
    void changePropertyFromRuntimeScreen(PropertyInfo* info, const QString& systemType) override;
    void getProperty(PropertyInfo* info, const QString& systemType) override;
    void showKeyboard();

    ValuePropertyInfo* getCurrentValue() const { return m_current_value; }
    QString typedText() const { return m_typed_text; }

public slots:
    void buttonOfValuePropertyInfoPressed(ValuePropertyInfo* info);
    void buttonOfValuePropertyInfoReleased(ValuePropertyInfo* info);
    void openLongPressDialog() override;
    void slotKeyPressed(KeyEventInfo event);

private:
    SetupValueInterface();

    void backspaceKeyPressed();
    void enterKeyPressed();
    void cancelKeyPressed();
    void letterOrNumberKeyPressed(const KeyEventInfo& event);
    void showDataInvalidDialog();
    void showValueUnapprovedDialog();
    void showTypedText();
    void hideKeyboardScreen();
    void showDialog(const QString& text, const QString& icon);

    QPointer<KeyBoardScreen> m_keyboard_screen;
    QString m_typed_text;
    QString m_unit_text;
    Validator* m_validator = nullptr;
    ValuePropertyInfo* m_current_value = nullptr;
};
