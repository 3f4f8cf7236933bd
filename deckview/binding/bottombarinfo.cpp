/*
 * Binds a bottom bar to its setup property: the constructor resolves the property and reports a
 * failure when none is found, a changed selector value rebinds it, and presses and releases go out
 * through the shared signal emitter.
 */
#include "bottombarinfo.h"

namespace {
const char* const kUnresolved = "runtime_setup_property_info not initialized (BottomBarInfo::BottomBarInfo())";
} // namespace

BottomBarInfo::BottomBarInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* selector, QObject* parent)
    : AbstractButtonInfo(button, selector, parent)
{
    PropertyInfo* info = resolvePropertyInfo(false);
    if (!info)
        failToResolve(QString::fromLatin1(kUnresolved), false);
    setPropertyInfo(info);
}

void BottomBarInfo::changePropertyInfo(QString)
{
    rebind(false, QString::fromLatin1(kUnresolved), false);
}

void BottomBarInfo::buttonPressed(ButtonType type)
{
    // The type is stored before the signal, so it is already in place when the receivers run.
    storePressedButtonType(type);
    emit getSignalEmitter()->signalBottomBarPressed(this);
}

void BottomBarInfo::buttonReleased()
{
    emit getSignalEmitter()->signalBottomBarReleased(this);
}
