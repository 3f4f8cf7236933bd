#pragma once

#include "hardware/storagedevicecontroller.h"
#include "settings/unitenumerations.h"

#include <QMetaType>

// The product's storage detection: the media of the "TKA100", the internal
// storage, and the presence changes as values of the logging-device setting.
class ESStorageDeviceController : public StorageDeviceController
{
    Q_OBJECT
public:
    explicit ESStorageDeviceController(QObject* parent = nullptr);

    QString getEsDevicePath(enum_LogToDevice device) const;
    bool isEsDevicePresent(enum_LogToDevice device) const;
    QString getInternalStoragePath() const { return m_internalStoragePath; }

signals:
    void esDevicePresenceChanged(enum_LogToDevice device, bool present);

public slots:
    void devicePresenceChangedSlot(StorageDeviceController::StorageDevice device, bool present);

private:
    QString m_internalStoragePath = QStringLiteral("/opt");
};

Q_DECLARE_METATYPE(enum_LogToDevice)
