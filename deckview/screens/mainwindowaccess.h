#pragma once

#include <QPoint>
#include <QString>

class CustomDialog;
class QWidget;

// What the runtime side asks of the main window that holds it, one function
// per need. The window is the widget's top-level window; without one (a
// widget shown on its own) each request does nothing or gives a neutral
// answer, so the runtime side also works alone.
namespace MainWindowAccess {

// The shared question dialog, or none.
CustomDialog* customDialog(const QWidget* from);
// Raises the backlight to the alarm level at the operator's request.
void increaseBrightnessToAlarmLevel(const QWidget* from);
// Places the window's depth-unit button (window coordinates).
void setUnitButtonPos(const QWidget* from, const QPoint& position);
// The system type chosen in the window, as text ("1" when there is none).
QString selectedSystemType(const QWidget* from);

} // namespace MainWindowAccess
