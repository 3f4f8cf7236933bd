/*
 * Casts a widget's window to DialogHost; a null widget or another type of window gives null.
 */
#include "dialoghost.h"

#include <QWidget>

DialogHost* DialogHost::of(const QWidget* widget)
{
    return widget ? dynamic_cast<DialogHost*>(widget->window()) : nullptr;
}
