#include "mainwindowaccess.h"

#include "widgets/dialoghost.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>

namespace {
// The window, when it is not the widget itself.
QWidget* windowOf(const QWidget* from)
{
    if (!from)
        return nullptr;
    QWidget* window = from->window();
    return window == from ? nullptr : window;
}

// Calls the window's slot of that name when it has one.
bool callWindow(const QWidget* from, const char* slot, QGenericArgument argument = QGenericArgument())
{
    QWidget* window = windowOf(from);
    if (!window)
        return false;
    const QByteArray name(slot);
    const QMetaObject* meta = window->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == name)
            return QMetaObject::invokeMethod(window, slot, Qt::DirectConnection, argument);
    }
    return false;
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
    callWindow(from, "increaseBrightnessToAlarmLevelManually");
}

void setUnitButtonPos(const QWidget* from, const QPoint& position)
{
    callWindow(from, "setUnitButtonPos", Q_ARG(QPoint, position));
}

QString selectedSystemType(const QWidget* from)
{
    QWidget* window = windowOf(from);
    QString type;
    if (window && window->metaObject()->indexOfMethod("getSelectedSystemType()") >= 0)
        QMetaObject::invokeMethod(window, "getSelectedSystemType", Qt::DirectConnection, Q_RETURN_ARG(QString, type));
    return type.isEmpty() ? QStringLiteral("1") : type;
}

} // namespace MainWindowAccess
