#include "setupfilecontroller.h"

#include "hardware/esstoragedevicecontroller.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/propertydefinition.h"
#include "settings/setupsetname.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSet>

SetupFileController::SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device,
                                         QString folder, QObject* parent)
    : QObject(parent)
    , m_storage(controller)
    , m_folder(std::move(folder))
{
    setDevice(device);
    initSetupsDir();
    m_setup = ESDataClass::instance()->getESSetup();
    m_options = m_setup->getSetupSetup()->getOptionsSetup();
    connect(m_storage, &ESStorageDeviceController::esDevicePresenceChanged, this,
            &SetupFileController::setDevicePresenceInfo);
    // Queued: a request is handled after the received text is applied whole.
    connect(m_options, &ESOptionsSetup::SetupSaveChanged, this, &SetupFileController::saveJbSetups,
            Qt::QueuedConnection);
    connect(m_options, &ESOptionsSetup::SetupRestoreChanged, this, &SetupFileController::loadJbSetups,
            Qt::QueuedConnection);
    connect(m_options, &ESOptionsSetup::RequestAvailableSetupsListChanged, this,
            &SetupFileController::processRequestForAvailableSetups, Qt::QueuedConnection);
}

void SetupFileController::setDevice(enum_LogToDevice device)
{
    m_device = device;
    m_base_path = m_storage->getEsDevicePath(device);
    m_device_present = m_storage->isEsDevicePresent(device);
    m_setups_folder = m_base_path + m_folder;
}

void SetupFileController::initSetupsDir()
{
    // The listing is made afresh for each request (availableSetups()).
}

void SetupFileController::setDevicePresenceInfo(enum_LogToDevice device, bool present)
{
    if (device != m_device)
        return;
    // The device path may have changed with the presence (serial number folder).
    setDevice(device);
    m_device_present = present;
}

QStringList SetupFileController::availableSetups() const
{
    QDir dir(RootPath::resolve(m_setups_folder));
    if (!m_device_present || !dir.exists())
        return QStringList();
    QStringList names;
    // Only folders that can be restored by name; others (made by hand on the
    // stick) could not be named back and may hold the list's separator.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (SetupSetName::isValid(name))
            names.append(name);
    }
    return names;
}

int SetupFileController::leafRecordCount() const
{
    QSet<QString> files;
    for (SerializableClass* record : m_setup->serializableDescendants()) {
        if (record->serializableDescendants().isEmpty())
            files.insert(record->fileName());
    }
    return files.size();
}

bool SetupFileController::writeSet(const QString& name)
{
    const QString folder = SetupSetName::folderFor(RootPath::resolve(m_setups_folder), name);
    if (folder.isEmpty())
        return false;
    // Written beside the set under a hidden name, then put in its place, so
    // a set on the stick is always one whole save.
    const QString staging = RootPath::resolve(m_setups_folder) + QStringLiteral("/.") + name + QStringLiteral(".new/");
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return false;
    m_setup->writeAllChildrenToFiles(staging);
    const int written = QDir(staging).entryList(QDir::Files).size();
    if (written < leafRecordCount()) {
        QDir(staging).removeRecursively();
        return false;
    }
    const QString target = folder.left(folder.size() - 1);
    const QString previous = RootPath::resolve(m_setups_folder) + QStringLiteral("/.") + name + QStringLiteral(".old");
    QDir(previous).removeRecursively();
    if (QFileInfo::exists(target) && !QDir().rename(target, previous))
        return false;
    if (!QDir().rename(staging.left(staging.size() - 1), target)) {
        QDir().rename(previous, target);
        return false;
    }
    QDir(previous).removeRecursively();
    return true;
}

bool SetupFileController::saveJbSetups(QString name)
{
    if (name == SetupSetName::Idle)
        return false;
    setSetupSaveToDefaultValue();
    const bool ok = m_device_present && writeSet(name);
    if (!ok)
        qWarning().noquote() << "Setup set not saved: " + name + (m_device_present ? "" : " (no storage device)");
    emit setupSaved(name, ok);
    return ok;
}

bool SetupFileController::isCarriedInASet(const QMetaProperty& field)
{
    // Commands, the unit's operating state, secrets, and what every start
    // sets afresh anyway.
    static const QSet<QString> left_out = {
        QStringLiteral("RestoreAllSetups"), QStringLiteral("RestoreAllSetupsExceptIO"),
        QStringLiteral("SetupSave"), QStringLiteral("SetupRestore"), QStringLiteral("AvailableSetupsList"),
        QStringLiteral("RestartTransceiver"), QStringLiteral("ResetCounter"),
        QStringLiteral("UpdateTransceiverRebootInfo"), QStringLiteral("Ch1SinglePing"), QStringLiteral("Ch2SinglePing"),
        QStringLiteral("ChangePageOnScreen"), QStringLiteral("ChangePicSpeedOnScreen"), QStringLiteral("TestAlarm"),
        QStringLiteral("NoiseSelfTest"), QStringLiteral("NMEALoopTest"),
        QStringLiteral("SystemInNormalOrStandbyMode"), QStringLiteral("Ch1PingingOn"),
        QStringLiteral("Ch1PingingOnBeforeStandby"), QStringLiteral("Ch2PingingOn"),
        QStringLiteral("Ch2PingingOnBeforeStandby"), QStringLiteral("SimulateDepth"),
        QStringLiteral("MaintenancePasswordHash"), QStringLiteral("AlwaysAcceptedSFI"),
        QStringLiteral("SoftwareVersion"), QStringLiteral("DateTimeReceivedCounter"), QStringLiteral("TimeReceived"),
        QStringLiteral("TKA100WindowsConnectedCounter"), QStringLiteral("AutoTvgDialog"),
        QStringLiteral("NewFileReadyCounterCh1"), QStringLiteral("NewFileReadyCounterCh2"),
    };
    const QString name = QString::fromLatin1(field.name());
    if (left_out.contains(name))
        return false;
    // The other commands: "Ignore" and the action.
    const QMetaObject* meta = field.enclosingMetaObject();
    const int info = meta->indexOfClassInfo(field.name());
    const QString definition = info < 0 ? QString() : QString::fromUtf8(meta->classInfo(info).value());
    return !PropertyDefinition::value(definition, QStringLiteral("enumList")).startsWith(QLatin1String("Ignore;"));
}

SerializableClass::ExclusionMap SetupFileController::setExclusions() const
{
    SerializableClass::ExclusionMap excluded = ESDataClass::instance()->getJbExcludedSettingsWithNet();
    for (SerializableClass* record : m_setup->serializableDescendants()) {
        if (!record->serializableDescendants().isEmpty())
            continue;
        const auto known = excluded.constFind(record);
        // An empty list keeps the whole record already.
        if (known != excluded.constEnd() && known.value().isEmpty())
            continue;
        QStringList fields = excluded.value(record);
        const QMetaObject* meta = record->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            if (!isCarriedInASet(meta->property(i)))
                fields.append(QString::fromLatin1(meta->property(i).name()));
        }
        if (!fields.isEmpty())
            excluded.insert(record, fields);
    }
    return excluded;
}

bool SetupFileController::readSet(const QString& name)
{
    const QString folder = SetupSetName::folderFor(RootPath::resolve(m_setups_folder), name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    m_setup->readAllChildrenFromFiles(folder, setExclusions());
    m_setup->revertSomeSettingsToDefaultValues();
    // The restored set is the unit's setup from now on, also after a restart.
    m_setup->writeAllChildrenToFiles();
    return true;
}

bool SetupFileController::loadJbSetups(QString name)
{
    if (name == SetupSetName::Idle)
        return false;
    setSetupRestoreToDefaultValue();
    if (!m_device_present) {
        qWarning().noquote() << "Setup set not restored: " + name + " (no storage device)";
        emit setupRestored(name, false);
        return false;
    }
    const bool ok = readSet(name);
    if (!ok)
        qWarning().noquote() << "Setup set not restored: " + name;
    sendWholeSetup();
    emit setupRestored(name, ok);
    return ok;
}

void SetupFileController::sendWholeSetup()
{
    m_setup->serializePropertiesForCommunication(QStringList());
    // The display keeps fields it once got stamped against a whole text; the
    // stamped single texts bring every field of the restored set across.
    for (SerializableClass* record : m_setup->serializableDescendants()) {
        auto* setup = qobject_cast<SetupSerializableClass*>(record);
        if (setup && setup->serializableDescendants().isEmpty())
            setup->serializeAllAsSingleProperties();
    }
}

void SetupFileController::processRequestForAvailableSetups(int request)
{
    if (request == 0)
        return;
    qDebug() << "request received";
    setSetupsListRequestToDefaultValue();
    QString answer = availableSetups().join(QLatin1Char('?'));
    if (answer.isEmpty())
        answer = QStringLiteral("?");
    if (m_options->getAvailableSetupsList() != answer)
        m_options->setAvailableSetupsList(answer);
    m_options->serializeSingleProperty(QStringLiteral("AvailableSetupsList"));
}

void SetupFileController::setSetupSaveToDefaultValue()
{
    if (m_options->getSetupSave() != SetupSetName::Idle)
        m_options->setSetupSave(SetupSetName::Idle);
    m_options->serializeSingleProperty(QStringLiteral("SetupSave"));
    m_options->writeToFile();
}

void SetupFileController::setSetupRestoreToDefaultValue()
{
    if (m_options->getSetupRestore() != SetupSetName::Idle)
        m_options->setSetupRestore(SetupSetName::Idle);
    m_options->serializeSingleProperty(QStringLiteral("SetupRestore"));
    m_options->writeToFile();
}

void SetupFileController::setSetupsListRequestToDefaultValue()
{
    if (m_options->getRequestAvailableSetupsList() != 0)
        m_options->setRequestAvailableSetupsList(0);
    m_options->serializeSingleProperty(QStringLiteral("RequestAvailableSetupsList"));
    m_options->writeToFile();
}
