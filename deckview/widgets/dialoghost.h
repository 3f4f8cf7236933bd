#pragma once

class CustomDialog;
class QWidget;

// What a pop-up asks of the main screen that is its window: the one shared
// dialog and keeping the dimming overlay on top. The main screen implements
// it; a widget without such a window gets none and carries on.
class DialogHost
{
public:
    virtual ~DialogHost() = default;
    virtual CustomDialog* getCustomDialog() const = 0;
    virtual void raiseBrightnessWidget() = 0;

    // The host that is the widget's window, or none.
    static DialogHost* of(const QWidget* widget);
};
