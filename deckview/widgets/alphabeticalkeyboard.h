#pragma once

#include "keyboardlayout.h"

class QLabel;

// The letter keyboard (QWERTY) of the on-screen keyboard, with a one-shot
// Shift, caps lock on the second Shift, Space and the switch to the digits.
class AlphabeticalKeyboard : public KeyboardLayout
{
    Q_OBJECT
public:
    explicit AlphabeticalKeyboard(QWidget* parent = nullptr);

protected:
    QString entryStyle(int pixels, bool flash, bool resized) const override;

private slots:
    void slotLetterKeyClicked(QAbstractButton* key);
    void slotFuncKeyClicked(QAbstractButton* key);
    void slotKeyPressed(QAbstractButton*) {}

private:
    void buildKeys();
    void addLetterRow(class QBoxLayout* row, const QString& letters, int stretch, int& id);
    void pressShift();
    void showLetterCase();
    void setIndicator(const char* background);

    QLabel* m_shiftIndicator = nullptr;
    bool m_shift = false;
    bool m_capsLock = false;
};
