/*
 * Routes the runtime side's requests to its top-level window. A BaseScreen window is called
 * directly; any other window is asked by slot name through Qt's meta-object system, and the call
 * is skipped if it has no such method. A widget that is its own window gets nothing.
 */
#include "mainwindowaccess.h"

#include "basescreen.h"
#include "widgets/dialoghost.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>

namespace {
// The main screen the widget lies in, when it lies in one.
BaseScreen* mainScreen(const QWidget* from)
{
    return from ? qobject_cast<BaseScreen*>(from->window()) : nullptr;
}

// Another window (a page shown on its own, a test's window): its slot of
// that name, when it has one.
bool callWindow(const QWidget* from, const char* slot, QGenericArgument argument = QGenericArgument())
{
    QWidget* window = from ? from->window() : nullptr;
    // A widget that is its own top-level window has no holding window to ask.
    if (!window || window == from)
        return false;
    const QByteArray name(slot);
    const QMetaObject* meta = window->metaObject();
    // Methods are matched by name only; invokeMethod then checks the argument types and returns
    // false if they do not fit.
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
    if (BaseScreen* screen = mainScreen(from))
        screen->increaseBrightnessToAlarmLevelManually();
    else
        callWindow(from, "increaseBrightnessToAlarmLevelManually");
}

void setUnitButtonPos(const QWidget* from, const QPoint& position)
{
    if (BaseScreen* screen = mainScreen(from))
        screen->setUnitButtonPos(position);
    else
        callWindow(from, "setUnitButtonPos", Q_ARG(QPoint, position));
}

QString selectedSystemType(const QWidget* from)
{
    QString type;
    if (mainScreen(from)) {
        type = BaseScreen::getSelectedSystemType();
    } else {
        QWidget* window = from ? from->window() : nullptr;
        // Only a method named exactly getSelectedSystemType() with no parameters is called;
        // otherwise type stays empty.
        if (window && window != from && window->metaObject()->indexOfMethod("getSelectedSystemType()") >= 0)
            QMetaObject::invokeMethod(window, "getSelectedSystemType", Qt::DirectConnection,
                                      Q_RETURN_ARG(QString, type));
    }
    // Any empty answer, whether from no window, no such method or an empty reply, becomes "1",
    // which RuntimeScreens turns into system page 0.
    return type.isEmpty() ? QStringLiteral("1") : type;
}

} // namespace MainWindowAccess
