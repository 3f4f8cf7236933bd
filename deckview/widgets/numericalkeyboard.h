#pragma once

#include "keyboardlayout.h"

// The numeric keypad of the on-screen keyboard: digits, minus and point, with
// Backspace, Cancel, Enter and the switch to the letters.
class NumericalKeyboard : public KeyboardLayout
{
    Q_OBJECT
public:
    explicit NumericalKeyboard(QWidget* parent = nullptr);

protected:
    QString entryStyle(int pixels, bool flash, bool resized) const override;

private slots:
    void slotNumKeyClicked(QAbstractButton* key);
    void slotFuncKeyClicked(QAbstractButton* key);

private:
    void buildKeys();
};
