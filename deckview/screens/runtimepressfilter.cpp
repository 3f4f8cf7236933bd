/*
 * Watches presses on the runtime buttons and echogram holders. A press on anything except the unit
 * and transducer buttons shows the information. A press on a holder while the information is not
 * visible is also consumed.
 */
#include "screens/runtimepressfilter.h"

#include "screens/runtimescreens.h"
#include "screens/runtimewidgetes.h"

#include <QEvent>

RuntimePressFilter::RuntimePressFilter(RuntimeScreens* screens) : QObject(screens), m_screens(screens) {}

bool RuntimePressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const QString name = watched->objectName();
    if (name == QLatin1String("unit_button") || name == QLatin1String("transducer_select_button"))
        return false;
    if (!m_screens->infoIsVisible() && qobject_cast<RuntimeWidgetES*>(watched)) {
        m_screens->showBottomAndSideInfo();
        return true;
    }
    m_screens->showBottomAndSideInfo();
    return false;
}
