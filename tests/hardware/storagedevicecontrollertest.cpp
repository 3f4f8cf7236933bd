/*
 * Tests the storage controller's view of removable media, driven by a mount table written into the
 * test board's file tree. Each check reads /etc/mtab and compares the USB and SD mount points with
 * the last known state. On a change it emits both devicePresenceChanged and the ES-level
 * esDevicePresenceChanged, and it makes the korvane/TKA100_<serial> folder on a newly present
 * medium. SD changes are reported before checkForDevices returns, while USB reports can arrive
 * later, so the USB tests wait with QTRY. init rebuilds /media and /etc before each test, so
 * folders and tables cannot leak from one test into the next.
 */
#include "hardware/esstoragedevicecontroller.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
// Each mount table line holds a device, a mount point, a type, options and two numbers; the data
// rows below vary the mount point to show how exact the match must be.
const QByteArray kRoot = "/dev/mmcblk0p2 / ext4 rw,relatime 0 0\n";
const QByteArray kUsb = "/dev/sda1 /media/usb0 vfat rw,relatime 0 0\n";
const QByteArray kSd = "/dev/mmcblk1p1 /media/sd0 vfat rw,relatime 0 0\n";

// QVERIFY inside a helper returns only from the helper, so a failed write is reported but the
// calling test carries on.
void writeMountTable(const QByteArray& content)
{
    QVERIFY(EsTest::writeBoardFile("/etc/mtab", content));
}

bool folderExists(const QString& boardPath)
{
    // Board paths are resolved under the test root, so this never looks at the real /media.
    return QFileInfo(RootPath::resolve(boardPath)).isDir();
}
} // namespace

// The USB stick and the SD card seen through the mount table.
class StorageDeviceControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/media")).removeRecursively();
        QDir(RootPath::resolve("/etc")).removeRecursively();
        // Both mount points exist as bare folders, as on the board, so anything under them appears
        // only when the controller makes it.
        QDir().mkpath(RootPath::resolve("/media/usb0"));
        QDir().mkpath(RootPath::resolve("/media/sd0"));
        // Only the root file system is mounted, so a newly built controller sees no removable
        // media.
        writeMountTable(kRoot);
    }

    void sdCardPlugAndUnplug()
    {
        ESStorageDeviceController storage;
        QSignalSpy presence(&storage, &StorageDeviceController::devicePresenceChanged);
        QSignalSpy esPresence(&storage, &ESStorageDeviceController::esDevicePresenceChanged);
        writeMountTable(kRoot + kSd);
        storage.checkForDevices();
        // A second check with an unchanged table must not report the card again.
        storage.checkForDevices();
        QCOMPARE(presence.size(), 1);
        QCOMPARE(presence.at(0).at(0).value<StorageDeviceController::StorageDevice>(), StorageDeviceController::SD);
        QCOMPARE(presence.at(0).at(1).toBool(), true);
        QCOMPARE(esPresence.size(), 1);
        QCOMPARE(esPresence.at(0).at(0).value<enum_LogToDevice>(), LogToDevice_SD);
        QCOMPARE(esPresence.at(0).at(1).toBool(), true);
        QVERIFY(storage.isSdPresent());
        // The default serial 99999 names the folder; nothing is made on the USB mount point
        // because no stick is mounted.
        QVERIFY(folderExists("/media/sd0/korvane/TKA100_99999"));
        QVERIFY(!folderExists("/media/usb0/korvane"));

        writeMountTable(kRoot);
        storage.checkForDevices();
        storage.checkForDevices();
        QCOMPARE(presence.size(), 2);
        QCOMPARE(presence.at(1).at(1).toBool(), false);
        QCOMPARE(esPresence.size(), 2);
        QCOMPARE(esPresence.at(1).at(0).value<enum_LogToDevice>(), LogToDevice_SD);
        QCOMPARE(esPresence.at(1).at(1).toBool(), false);
        // Removal shows in both signals and in the ES-level presence query.
        QVERIFY(!storage.isEsDevicePresent(LogToDevice_SD));
    }

    void usbStickIsReportedAfterItsListing()
    {
        ESStorageDeviceController storage;
        QSignalSpy presence(&storage, &StorageDeviceController::devicePresenceChanged);
        QSignalSpy esPresence(&storage, &ESStorageDeviceController::esDevicePresenceChanged);
        writeMountTable(kRoot + kUsb);
        storage.checkForDevices();
        // The USB report comes after checkForDevices returns, so the test waits for it.
        QTRY_COMPARE(presence.size(), 1);
        QCOMPARE(presence.at(0).at(0).value<StorageDeviceController::StorageDevice>(), StorageDeviceController::USB);
        QCOMPARE(presence.at(0).at(1).toBool(), true);
        QCOMPARE(esPresence.at(0).at(0).value<enum_LogToDevice>(), LogToDevice_USB);
        QVERIFY(folderExists("/media/usb0/korvane/TKA100_99999"));
        QVERIFY(storage.isEsDevicePresent(LogToDevice_USB));

        writeMountTable(kRoot);
        storage.checkForDevices();
        QTRY_COMPARE(presence.size(), 2);
        QCOMPARE(presence.at(1).at(1).toBool(), false);
        // The extra wait shows that no late duplicate report follows the removal.
        QTest::qWait(50);
        QCOMPARE(presence.size(), 2);
    }

    // A stick pulled before its folder is made leaves nothing on the bare mount point.
    void stickPulledDuringDetection()
    {
        ESStorageDeviceController storage;
        QSignalSpy presence(&storage, &StorageDeviceController::devicePresenceChanged);
        writeMountTable(kRoot + kUsb);
        storage.checkForDevices();
        // The table loses the stick before the deferred detection has run: a report still arrives,
        // but no folder is made on the bare mount point.
        writeMountTable(kRoot);
        QTRY_VERIFY(!presence.isEmpty());
        QVERIFY(!folderExists("/media/usb0/korvane"));
        // The next check finds the stick gone and reports the removal as the second signal.
        storage.checkForDevices();
        QTRY_COMPARE(presence.size(), 2);
        QCOMPARE(presence.last().at(1).toBool(), false);
    }

    void mountTableReading_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("usb");
        QTest::addColumn<bool>("sd");
        QTest::newRow("both") << kRoot + kSd + kUsb << true << true;
        // Matching is exact and case-sensitive on the whole mount point: a longer name, a folder
        // below it or USB0 do not count.
        QTest::newRow("longer mount point") << QByteArray("/dev/sda1 /media/usb0x vfat rw 0 0\n") << false << false;
        QTest::newRow("folder below") << QByteArray("/dev/sda1 /media/usb0/a vfat rw 0 0\n") << false << false;
        QTest::newRow("other case") << QByteArray("/dev/sda1 /media/USB0 vfat rw 0 0\n") << false << false;
        // Reading stops at the first blank line or the first line with too few fields, so entries
        // after it are ignored; a last line without a line end is still read.
        QTest::newRow("blank line ends the table") << kRoot + "\n" + kSd << false << false;
        QTest::newRow("one field ends the table") << kRoot + "none\n" + kUsb << false << false;
        QTest::newRow("no final line end") << kRoot + kSd.trimmed() << false << true;
    }
    void mountTableReading()
    {
        QFETCH(QByteArray, table);
        QFETCH(bool, usb);
        QFETCH(bool, sd);
        writeMountTable(table);
        // The controller reads the table when it is built, so no checkForDevices call is needed,
        // and any media found get their folders at once.
        ESStorageDeviceController storage;
        QCOMPARE(storage.isUsbPresent(), usb);
        QCOMPARE(storage.isSdPresent(), sd);
        // Media found at start-up get their folders at once.
        QCOMPARE(folderExists("/media/sd0/korvane/TKA100_99999"), sd);
    }

    void missingMountTableKeepsTheLastState()
    {
        writeMountTable(kSd);
        ESStorageDeviceController storage;
        QVERIFY(storage.isSdPresent());
        // With the table gone, a check keeps the last state and emits nothing, rather than
        // reporting the card as removed.
        QFile::remove(RootPath::resolve("/etc/mtab"));
        QSignalSpy presence(&storage, &StorageDeviceController::devicePresenceChanged);
        storage.checkForDevices();
        QVERIFY(storage.isSdPresent());
        QVERIFY(presence.isEmpty());
    }

    void serialNumberNamesTheFolders()
    {
        writeMountTable(kRoot + kSd);
        ESStorageDeviceController storage;
        QCOMPARE(storage.getUsbPath(), QString("/media/usb0/korvane/TKA100_99999"));
        // Changing the serial renames every path at once and makes the new SD folder because the
        // card is present; the absent stick still gets no folder.
        storage.setProductSerialNumber(1234);
        QCOMPARE(storage.getSdPath(), QString("/media/sd0/korvane/TKA100_1234"));
        QCOMPARE(storage.getEsDevicePath(LogToDevice_USB), QString("/media/usb0/korvane/TKA100_1234"));
        QCOMPARE(storage.getDevicePath(StorageDeviceController::SD), storage.getSdPath());
        QVERIFY(folderExists("/media/sd0/korvane/TKA100_1234"));
        QVERIFY(!folderExists("/media/usb0/korvane"));
    }

    void internalStorage()
    {
        ESStorageDeviceController storage;
        // Internal storage is /opt and is reported present whatever the mount table says.
        QCOMPARE(storage.getEsDevicePath(LogToDevice_Internal), QString("/opt"));
        QCOMPARE(storage.getInternalStoragePath(), QString("/opt"));
        QVERIFY(storage.isEsDevicePresent(LogToDevice_Internal));
        QVERIFY(!storage.isEsDevicePresent(LogToDevice_USB));
    }
};

ES_TEST(StorageDeviceControllerTest)
#include "storagedevicecontrollertest.moc"
