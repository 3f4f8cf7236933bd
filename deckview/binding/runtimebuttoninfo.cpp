/*
 * Binds one runtime-page field to the property info that its selector currently names. The
 * constructor resolves that info and reports a failure when none is found. A change of selection
 * rebinds the field, and each press or release is forwarded through the shared signal emitter with
 * this binding as the argument.
 */
#include "runtimebuttoninfo.h"

namespace {
const char* const kUnresolved = "runtime_setup_property_info not initialized (RuntimeButtonInfo::RuntimeButtonInfo())";
} // namespace

RuntimeButtonInfo::RuntimeButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* selector,
                                     QObject* parent)
    : AbstractButtonInfo(button, selector, parent)
{
    PropertyInfo* info = resolvePropertyInfo(true);
    if (!info)
        failToResolve(QString::fromLatin1(kUnresolved), true);
    setPropertyInfo(info);
}

void RuntimeButtonInfo::changePropertyInfo(QString)
{
    rebind(true, QString::fromLatin1(kUnresolved), true);
}

void RuntimeButtonInfo::buttonPressed(ButtonType type)
{
    // The press type is stored before the signal goes out, so handlers of the signal see the
    // current type.
    storePressedButtonType(type);
    emit getSignalEmitter()->signalRuntimeButtonPressed(this);
}

void RuntimeButtonInfo::buttonReleased()
{
    emit getSignalEmitter()->signalRuntimeButtonReleased(this);
}
