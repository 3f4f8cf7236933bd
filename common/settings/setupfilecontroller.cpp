/*
 * Serves the display's requests about named setup sets on a storage device. Changes to the
 * options' SetupSave, SetupRestore and RequestAvailableSetupsList arrive as queued slots, and each
 * slot first sets its field back to the idle value and sends it. The list is answered at once;
 * saves and restores become Request entries in m_requests. serveRequests() takes them in order
 * while the SetupSetWriter is idle. A save hands a snapshot of the record files to the writer, and
 * the queue resumes on its written signal. A restore reads the set on this thread, rewrites the
 * unit's files and resends the whole setup.
 */
#include "setupfilecontroller.h"

#include "hardware/esstoragedevicecontroller.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/propertydefinition.h"
#include "settings/setupsetname.h"
#include "settings/setupsetwriter.h"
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
    , m_writer(new SetupSetWriter(this))
{
    // Must run before anything reads m_setups_folder; it also takes the device's current presence
    // from the storage controller.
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
    // Without serveRequests() here, requests queued during a write would wait until some later
    // request arrives.
    connect(m_writer, &SetupSetWriter::written, this, [this](const QString& name, bool ok) {
        reportSave(name, ok);
        serveRequests();
    });
}

// Only requests still waiting are reported here. A set in the middle of being written is left to
// the writer, a child object destroyed after this body, whose destructor waits for its job.
SetupFileController::~SetupFileController()
{
    for (const Request& waiting : qAsConst(m_requests)) {
        if (waiting.save)
            qWarning().noquote() << "Setup set not saved: " + waiting.name + " (the program ended first)";
    }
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
    // Stored after setDevice() so the presence carried by the signal wins over the value
    // setDevice() just queried.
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

QMap<QString, QByteArray> SetupFileController::setFiles() const
{
    QMap<QString, QByteArray> files;
    for (SerializableClass* record : m_setup->serializableDescendants()) {
        // Only leaf records, those without serializable descendants, become files, keyed by file
        // name. The map is taken at request time, so later edits do not change a waiting save.
        if (record->serializableDescendants().isEmpty())
            files.insert(record->fileName(), record->serializePropertiesForFile().toUtf8());
    }
    return files;
}

void SetupFileController::saveJbSetups(QString name)
{
    // The idle mark means no request; it is also the value the reset below stores, so a change
    // carrying it ends here without a report.
    if (name == SetupSetName::Idle)
        return;
    // Reset before the checks, so the display sees the request taken even when it then fails.
    setSetupSaveToDefaultValue();
    if (!m_device_present || !SetupSetName::isValid(name)) {
        reportSave(name, false);
        return;
    }
    queueRequest({true, name, setFiles()});
}

void SetupFileController::queueRequest(const Request& request)
{
    // A newer save of a set still waiting takes its place.
    for (Request& waiting : m_requests) {
        // Only saves merge. The merged save keeps the earlier place in the queue, so a restore
        // queued behind that place reads the newer files.
        if (request.save && waiting.save && waiting.name == request.name) {
            waiting.files = request.files;
            return;
        }
    }
    m_requests.append(request);
    serveRequests();
}

void SetupFileController::serveRequests()
{
    // A restore completes within the loop, so several can be served in one pass; the loop stops
    // after starting a save because the writer is then busy.
    while (!m_requests.isEmpty() && !m_writer->isWriting()) {
        const Request next = m_requests.takeFirst();
        if (next.save)
            startSave(next);
        else
            restoreSet(next.name);
    }
}

void SetupFileController::startSave(const Request& request)
{
    // Checked again because the device may have gone while the request waited.
    if (!m_device_present) {
        reportSave(request.name, false);
        return;
    }
    m_writer->write(RootPath::resolve(m_setups_folder), request.name, request.files);
}

void SetupFileController::reportSave(const QString& name, bool ok)
{
    if (!ok)
        qWarning().noquote() << "Setup set not saved: " + name + (m_device_present ? "" : " (no storage device)");
    emit setupSaved(name, ok);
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
    // ES_FIELD stores the definition as class information under the property's name. A field
    // without one gets an empty definition and is carried.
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
        // Index 0 is QObject's objectName and is never part of a set.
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
    // folderFor() is empty for an invalid name, so only a checked name is turned into a path that
    // is read.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Reverting follows reading, and writing comes last, so the unit's own files hold the reverted
    // values.
    m_setup->readAllChildrenFromFiles(folder, setExclusions());
    m_setup->revertSomeSettingsToDefaultValues();
    // The restored set is the unit's setup from now on, also after a restart.
    m_setup->writeAllChildrenToFiles();
    return true;
}

void SetupFileController::loadJbSetups(QString name)
{
    if (name == SetupSetName::Idle)
        return;
    setSetupRestoreToDefaultValue();
    // After the saves asked for before it: a set being written is read whole.
    queueRequest({false, name, {}});
}

void SetupFileController::restoreSet(const QString& name)
{
    if (!m_device_present) {
        qWarning().noquote() << "Setup set not restored: " + name + " (no storage device)";
        emit setupRestored(name, false);
        return;
    }
    const bool ok = readSet(name);
    if (!ok)
        qWarning().noquote() << "Setup set not restored: " + name;
    // Sent even when reading failed, so the display gets the unit's actual state back.
    sendWholeSetup();
    emit setupRestored(name, ok);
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
    // For ["A1", "Bb"] the answer is "A1?Bb". Valid names hold only letters and digits, so "?"
    // cannot appear inside a name. An empty list gives "?", so the answer is never empty.
    QString answer = availableSetups().join(QLatin1Char('?'));
    if (answer.isEmpty())
        answer = QStringLiteral("?");
    // Assigned only on change but always sent, so a repeated request with an unchanged list still
    // gets an answer.
    if (m_options->getAvailableSetupsList() != answer)
        m_options->setAvailableSetupsList(answer);
    m_options->serializeSingleProperty(QStringLiteral("AvailableSetupsList"));
}

void SetupFileController::setSetupSaveToDefaultValue()
{
    // Written and sent even when the field is already idle, so the display and the file always end
    // on the idle value.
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
