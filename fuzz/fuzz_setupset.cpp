// Named setup sets restored from a stick: each line is one setup file of the
// set, its first byte choosing the record. Whatever the stick holds, a
// restore must leave the unit's secrets and operating state alone, start no
// command and store no number that is not finite.

#include "fuzzenvironment.h"

#include "hardware/esstoragedevicecontroller.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/setupfilecontroller.h"
#include "system/rootpath.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QtMath>

namespace {
const QString kSetName = QStringLiteral("Fuzz");

// Records of the setup tree with no serializable children, the ones written as separate files
// below.
QList<SerializableClass*> leaves()
{
    QList<SerializableClass*> found;
    for (SerializableClass* record : ESDataClass::instance()->getESSetup()->serializableDescendants()) {
        if (record->serializableDescendants().isEmpty())
            found.append(record);
    }
    return found;
}

// Starts at property 1 to skip objectName, and returns false at the first double that is NaN or
// infinite.
bool allNumbersFinite(const QList<SerializableClass*>& records)
{
    for (SerializableClass* record : records) {
        const QMetaObject* meta = record->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            const QMetaProperty field = meta->property(i);
            if (field.userType() == QMetaType::Double && !qIsFinite(field.read(record).toDouble()))
                return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    ESDataClass::instance();
    // Fakes a mount table under the temporary root with a stick at /media/usb0, so the storage
    // controller's device scan finds one.
    QDir().mkpath(RootPath::resolve(QStringLiteral("/etc")));
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/usb0")));
    QFile mtab(RootPath::resolve(QStringLiteral("/etc/mtab")));
    if (mtab.open(QIODevice::WriteOnly))
        mtab.write("/dev/mmcblk0p2 / ext4 rw 0 0\n/dev/sda1 /media/usb0 vfat rw 0 0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ESStorageDeviceController storage;
    // Built once, after the device scan, for the USB device and the saved-setups folder; later
    // inputs reuse it.
    static SetupFileController* controller = [] {
        storage.checkForDevices();
        return new SetupFileController(&storage, LogToDevice_USB, QStringLiteral("/Saved_Setup_Files/"));
    }();
    static const QList<SerializableClass*> records = leaves();
    ESKX40Setup* unit = ESDataClass::instance()->getESSetup()->getKX40Setup();
    ESDiagnosticsSetup* diagnostics = ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
    // Without leaves or a detected stick no restore can run, so the input is ignored.
    if (records.isEmpty() || !controller->isDevicePresent())
        return 0;

    const QString folder = RootPath::resolve(controller->setupsFolder()) + kSetName + QLatin1Char('/');
    // Cleared on each run, so files from an earlier input do not join this set.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const QByteArray& line : FuzzEnvironment::bytes(data, size).split('\n')) {
        if (line.isEmpty())
            continue;
        // Lines that choose the same record overwrite its file, so the last one wins.
        SerializableClass* record = records.at(uint8_t(line.at(0)) % records.size());
        QFile file(folder + record->fileName());
        if (file.open(QIODevice::WriteOnly))
            file.write(line.mid(1));
    }

    // Values a restore must keep are taken before it, to compare after it.
    const QString hash = unit->getMaintenancePasswordHash();
    const QString trusted = unit->getAlwaysAcceptedSFI();
    const int mode = unit->getSystemInNormalOrStandbyMode();
    controller->loadJbSetups(kSetName);
    // A changed secret or mode, a pending restore command, depth simulation switched on, or a
    // non-finite double traps, which the fuzzer reports as a crash.
    if (unit->getMaintenancePasswordHash() != hash || unit->getAlwaysAcceptedSFI() != trusted
        || unit->getSystemInNormalOrStandbyMode() != mode || unit->getRestoreAllSetups() != 0
        || unit->getRestoreAllSetupsExceptIO() != 0 || diagnostics->getSimulateDepth() != 0
        || !allNumbersFinite(records))
        __builtin_trap();
    FuzzEnvironment::settle();
    return 0;
}
