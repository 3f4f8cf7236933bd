#pragma once

#include "hardware/esstoragedevicecontroller.h"
#include "hardware/storagespaceprovider.h"
#include "settings/applicationdatetime.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/rootpath.h"
#include "testhelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

// Helpers of the logging tests: a pinned clock, the USB stick and SD card in
// the test's mount table, and a storage space provider that reports set
// free bytes per mount point.
namespace LogTest {

inline QDateTime pinnedNow()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 2, 7), Qt::UTC);
}

inline QDateTime pinnedSystemNow()
{
    return pinnedNow();
}

// Pins the clock to 05-Mar-2024 14:02:07 UTC for the life of the object.
struct PinnedClock
{
    explicit PinnedClock(bool utcValid = true)
    {
        ApplicationDateTime::setSystemClock(&pinnedSystemNow);
        ApplicationDateTime::setUtcTimeValid(utcValid);
    }
    ~PinnedClock()
    {
        ApplicationDateTime::setSystemClock(nullptr);
        ApplicationDateTime::setUtcTimeValid(false);
    }
};

inline void mountMedia(ESStorageDeviceController& storage, bool usb, bool sd)
{
    QByteArray table = "/dev/mmcblk0p2 / ext4 rw 0 0\n";
    if (usb) {
        QDir().mkpath(RootPath::resolve("/media/usb0"));
        table += "/dev/sda1 /media/usb0 vfat rw 0 0\n";
    }
    if (sd) {
        QDir().mkpath(RootPath::resolve("/media/sd0"));
        table += "/dev/mmcblk1p1 /media/sd0 vfat rw 0 0\n";
    }
    EsTest::writeBoardFile("/etc/mtab", table);
    storage.checkForDevices();
    // The stick's presence is announced after its listing job.
    QTest::qWait(50);
    QCoreApplication::processEvents();
}

// Free bytes per board mount point; a point without entry is not ready.
class FakeSpace : public StorageSpaceProvider
{
public:
    FakeSpace() { m_previous = setInstance(this); }
    ~FakeSpace() override { setInstance(m_previous); }

    Space spaceOf(const QString& boardMountPoint) const override
    {
        m_asked.append(boardMountPoint);
        Space space;
        if (!m_free.contains(boardMountPoint))
            return space;
        space.valid = true;
        space.ready = true;
        space.bytesAvailable = m_free.value(boardMountPoint);
        return space;
    }

    QMap<QString, qint64> m_free;
    mutable QStringList m_asked;

private:
    const StorageSpaceProvider* m_previous = nullptr;
};

// A sparse file of the given size under a board path.
inline bool sparseFile(const QString& boardPath, qint64 size)
{
    const QString path = RootPath::resolve(boardPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

inline bool exists(const QString& boardPath)
{
    return QFileInfo::exists(RootPath::resolve(boardPath));
}

// One watchdog for the whole test program (it can be installed only once),
// for the threads the junction box's file logging registers.
inline void ensureWatchdog()
{
    // Installed again when a test that brought its own watchdog has taken it away.
    static Watchdog* watchdog = new Watchdog;
    if (!WatchdogSingletonWrapper::instance().installedWatchdog())
        WatchdogSingletonWrapper::instance().setWatchdog(watchdog);
}

// Lets the watchdog take the registrations queued so far, while their
// threads still run.
inline void settleRegistrations()
{
    QCoreApplication::processEvents();
}

} // namespace LogTest
