/*
 * Stores button bindings as dynamic Qt properties of the container, named after each binding's
 * runtime button name, and finds them again from a field widget's object name. The pointer types
 * are registered with the meta-type system at construction so they can be wrapped in QVariant and
 * read back; the typed getters narrow the found binding with qobject_cast, giving null for the
 * other kind.
 */
#include "buttoninfocontainer.h"

#include "bottombarinfo.h"
#include "runtimebuttoninfo.h"

#include <QMetaType>

namespace {
template <typename T>
void registerOnce(const char* name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}
} // namespace

ButtonInfoContainer::ButtonInfoContainer(QObject* parent)
    : QObject(parent)
{
    registerOnce<AbstractButtonInfo*>("AbstractButtonInfo *");
    registerOnce<RuntimeButtonInfo*>("RuntimeButtonInfo *");
    registerOnce<BottomBarInfo*>("BottomBarInfo *");
}

void ButtonInfoContainer::addRuntimeButtonInfo(RuntimeButtonInfo* info)
{
    // A second binding with the same name replaces the first.
    setProperty(info->getRuntimeButtonName().toLatin1().constData(), QVariant::fromValue(info));
}

void ButtonInfoContainer::addBottomBarInfo(BottomBarInfo* info)
{
    setProperty(info->getRuntimeButtonName().toLatin1().constData(), QVariant::fromValue(info));
}

AbstractButtonInfo* ButtonInfoContainer::getAbstractButtonInfo(const QObject* button) const
{
    if (!button)
        return nullptr;
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    // An object name "btn_x_Information1_RuntimeScreenSetupA" gives
    // "Information1_RuntimeScreenSetupA"; missing parts become empty, so a short name finds
    // nothing.
    const QString name = parts.value(2) + QLatin1Char('_') + parts.value(3);
    return property(name.toLatin1().constData()).value<AbstractButtonInfo*>();
}

RuntimeButtonInfo* ButtonInfoContainer::getRuntimeButtonInfo(const QObject* button) const
{
    return qobject_cast<RuntimeButtonInfo*>(getAbstractButtonInfo(button));
}

BottomBarInfo* ButtonInfoContainer::getBottomBarInfo(const QObject* button) const
{
    return qobject_cast<BottomBarInfo*>(getAbstractButtonInfo(button));
}
