/*
 * Polls the mount table once a second for the exact USB and SD mount points, creates the product
 * folder on each mounted medium and emits devicePresenceChanged on each change. An SD change is
 * reported at once. A USB change first lists the stick's files in a job tracked by m_usbListing,
 * and usbListingFinished reports it. Folder paths join the mount point, the product folder and the
 * system folder.
 */
#include "storagedevicecontroller.h"

#include "settings/pooljob.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFutureInterface>

StorageDeviceController::StorageDeviceController(const QString& productName, QObject* parent)
    : QObject(parent)
    , m_productName(productName)
{
    // Registered so that the enum can travel through queued signal connections.
    qRegisterMetaType<StorageDeviceController::StorageDevice>("StorageDeviceController::StorageDevice");
    connect(&m_checkTimer, &QTimer::timeout, this, &StorageDeviceController::checkForDevices);
    m_checkTimer.start(1000);
    checkForDevices();
    updateSystemFolder();
    connect(&m_usbListing, &QFutureWatcher<void>::finished, this, &StorageDeviceController::usbListingFinished);
}

StorageDeviceController::~StorageDeviceController()
{
    // The listing touches only its own copy of the mount point; wait so that
    // no task outlives the program's objects.
    m_usbListing.waitForFinished();
}

QString StorageDeviceController::getUsbPath() const
{
    // For product name P and the default serial, this is the mount point, then the product folder,
    // then /P_99999.
    return m_usbMountPoint + m_productFolder + m_systemFolder;
}

QString StorageDeviceController::getSdPath() const
{
    return m_sdMountPoint + m_productFolder + m_systemFolder;
}

QString StorageDeviceController::getDevicePath(StorageDevice device) const
{
    return device == USB ? getUsbPath() : getSdPath();
}

bool StorageDeviceController::isDevicePresent(StorageDevice device) const
{
    qDebug().nospace() << "usb present: " << m_usbPresent << ", SD present: " << m_sdPresent;
    return device == USB ? m_usbPresent : m_sdPresent;
}

void StorageDeviceController::setProductSerialNumber(QString ser_num)
{
    m_serialNumber = std::move(ser_num);
    updateSystemFolder();
}

void StorageDeviceController::setProductSerialNumber(int ser_num)
{
    setProductSerialNumber(QString::number(ser_num));
}

void StorageDeviceController::updateSystemFolder()
{
    // Rebuilt on every serial change; folders are created only on media present at this moment.
    m_systemFolder = QLatin1Char('/') + m_productName + QLatin1Char('_') + m_serialNumber;
    if (m_usbPresent)
        createPath(m_usbMountPoint, getUsbPath());
    if (m_sdPresent)
        createPath(m_sdMountPoint, getSdPath());
}

void StorageDeviceController::checkForDevices()
{
    const bool usbBefore = m_usbPresent;
    const bool sdBefore = m_sdPresent;
    QStringList mountPoints;
    // An unreadable mount table keeps the previous presence and emits nothing.
    if (!readMountPoints(mountPoints))
        return;
    // Uses an exact string match, so a medium mounted at any other path counts as absent.
    m_usbPresent = mountPoints.contains(m_usbMountPoint);
    m_sdPresent = mountPoints.contains(m_sdMountPoint);

    if (m_usbPresent != usbBefore) {
        const QString mountPoint = RootPath::resolve(m_usbMountPoint);
        // The future is reported started here and finished by the job, so the watcher's finished
        // signal fires only after the listing. The listing's result is thrown away.
        QFutureInterface<void> job;
        job.reportStarted();
        m_usbListing.setFuture(job.future());
        // A stick pulled meanwhile gives an empty listing; nothing depends on it.
        PoolJob::start([job, mountPoint]() mutable {
            QDir(mountPoint).entryList(QDir::Files);
            job.reportFinished();
        });
    }
    if (m_sdPresent != sdBefore) {
        if (m_sdPresent)
            createPath(m_sdMountPoint, getSdPath());
        emit devicePresenceChanged(SD, m_sdPresent);
    }
}

void StorageDeviceController::usbListingFinished()
{
    // Uses presence as known when the listing ends, not as it was when the listing started.
    if (m_usbPresent)
        createPath(m_usbMountPoint, getUsbPath());
    emit devicePresenceChanged(USB, m_usbPresent);
}

bool StorageDeviceController::readMountPoints(QStringList& mountPoints)
{
    QFile file(RootPath::resolve(mountTable()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        // The second space-separated field is the mount point. The first line with fewer than two
        // fields, such as an empty one, ends the scan, and the method still returns true.
        const QStringList fields = QString::fromLocal8Bit(file.readLine()).trimmed().split(QLatin1Char(' '));
        if (fields.size() < 2)
            break;
        mountPoints.append(fields.at(1));
    }
    return true;
}

void StorageDeviceController::createPath(const QString& mountPoint, const QString& path)
{
    // A medium pulled since the last check would leave the folders on the
    // bare mount point of the internal storage.
    QStringList mountPoints;
    if (!readMountPoints(mountPoints) || !mountPoints.contains(mountPoint))
        return;
    QDir().mkpath(RootPath::resolve(path));
}
