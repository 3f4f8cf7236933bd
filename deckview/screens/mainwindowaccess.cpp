#include "mainwindowaccess.h"

#include "basescreen.h"
#include "widgets/dialoghost.h"

#include <QWidget>

namespace {
// The main screen the widget lies in, when it lies in one.
BaseScreen* mainScreen(const QWidget* from)
{
    return from ? qobject_cast<BaseScreen*>(from->window()) : nullptr;
}
} // namespace

namespace MainWindowAccess {

CustomDialog* customDialog(const QWidget* from)
{
    DialogHost* host = DialogHost::of(from);
    return host ? host->getCustomDialog() : nullptr;
}

void increaseBrightnessToAlarmLevel(const QWidget* from)
{
    if (BaseScreen* screen = mainScreen(from))
        screen->increaseBrightnessToAlarmLevelManually();
}

void setUnitButtonPos(const QWidget* from, const QPoint& position)
{
    if (BaseScreen* screen = mainScreen(from))
        screen->setUnitButtonPos(position);
}

QString selectedSystemType(const QWidget* from)
{
    const QString type = mainScreen(from) ? BaseScreen::getSelectedSystemType() : QString();
    return type.isEmpty() ? QStringLiteral("1") : type;
}

} // namespace MainWindowAccess
