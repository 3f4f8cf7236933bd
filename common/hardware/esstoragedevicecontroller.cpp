/*
 * Maps the logging-device setting onto the base controller's USB and SD media and treats every
 * other setting value as the internal storage, which always counts as present. Presence changes
 * from the base class are re-emitted in terms of the same setting.
 */
#include "esstoragedevicecontroller.h"

ESStorageDeviceController::ESStorageDeviceController(QObject* parent)
    : StorageDeviceController(QStringLiteral("TKA100"), parent)
{
    // Registering the enum lets it travel through queued signal connections.
    qRegisterMetaType<enum_LogToDevice>("enum_LogToDevice");
    connect(this, &StorageDeviceController::devicePresenceChanged, this,
        &ESStorageDeviceController::devicePresenceChangedSlot);
}

QString ESStorageDeviceController::getEsDevicePath(enum_LogToDevice device) const
{
    switch (device) {
    case LogToDevice_USB:
        return getUsbPath();
    case LogToDevice_SD:
        return getSdPath();
    default:
        return m_internalStoragePath;
    }
}

bool ESStorageDeviceController::isEsDevicePresent(enum_LogToDevice device) const
{
    switch (device) {
    case LogToDevice_USB:
        return isDevicePresent(USB);
    case LogToDevice_SD:
        return isDevicePresent(SD);
    default:
        return true;
    }
}

void ESStorageDeviceController::devicePresenceChangedSlot(StorageDeviceController::StorageDevice device, bool present)
{
    // Any device other than SD is reported as USB.
    emit esDevicePresenceChanged(device == SD ? LogToDevice_SD : LogToDevice_USB, present);
}
