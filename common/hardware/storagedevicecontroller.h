#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches, once a second, whether the USB stick and the SD card are mounted,
// creates the product's folder on a medium that is, and reports presence
// changes. Only the exact mount points count; nothing else of the mount
// table is followed.
class StorageDeviceController : public QObject
{
    Q_OBJECT
public:
    enum StorageDevice { USB = 0, SD = 1 };
    Q_ENUM(StorageDevice)

    StorageDeviceController(const QString& productName, QObject* parent = nullptr);
    ~StorageDeviceController() override;

    QString getUsbPath() const;
    QString getSdPath() const;
    QString getDevicePath(StorageDevice device) const;
    bool isUsbPresent() const { return m_usbPresent; }
    bool isSdPresent() const { return m_sdPresent; }
    bool isDevicePresent(StorageDevice device) const;
    void updateSystemFolder();

    static QString mountTable() { return QStringLiteral("/etc/mtab"); }

signals:
    void devicePresenceChanged(StorageDeviceController::StorageDevice device, bool present);

public slots:
    void setProductSerialNumber(QString ser_num);
    void setProductSerialNumber(int ser_num);
    void checkForDevices();

private:
    void usbListingFinished();
    // The mount points named in the mount table; false when it cannot be read.
    static bool readMountPoints(QStringList& mountPoints);
    // Creates the folder with its parents while the medium is still mounted.
    static void createPath(const QString& mountPoint, const QString& path);

    QString m_usbMountPoint = QStringLiteral("/media/usb0");
    QString m_sdMountPoint = QStringLiteral("/media/sd0");
    QString m_productFolder = QStringLiteral("/korvane");
    QString m_systemFolder;
    QString m_serialNumber = QStringLiteral("99999");
    QString m_productName;
    bool m_usbPresent = false;
    bool m_sdPresent = false;
    QTimer m_checkTimer;
    QFutureWatcher<void> m_usbListing;
};
