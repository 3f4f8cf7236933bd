#pragma once

#include "hardware/esstoragedevicecontroller.h"
#include "settings/serializableclass.h"
#include "settings/unitenumerations.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class ESOptionsSetup;
class QMetaProperty;
class ESSetup;
class SetupSetWriter;

// Named setup sets on a removable storage device: the display asks, through
// the options' SetupSave, SetupRestore and RequestAvailableSetupsList, to
// store the whole junction-box setup under a name, to load one back, or for
// the list of stored names (answered in AvailableSetupsList). Each set is a
// folder named after the set; names are checked here before they become
// folder names, a set is written whole or not at all, and every outcome is
// reported. A set is written off this thread (a stick may be slow); requests
// that come meanwhile are served in order once it is done.
class SetupFileController : public QObject
{
    Q_OBJECT
public:
    SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder,
                        QObject* parent = nullptr);
    ~SetupFileController() override;

    // Board path of the folder that holds the sets.
    QString setupsFolder() const { return m_setups_folder; }
    bool isDevicePresent() const { return m_device_present; }
    // The stored set names, sorted ignoring case.
    QStringList availableSetups() const;

    void setDevice(enum_LogToDevice device);
    void initSetupsDir();

public Q_SLOTS:
    void setDevicePresenceInfo(enum_LogToDevice device, bool present);
    void saveJbSetups(QString name);
    void loadJbSetups(QString name);
    void processRequestForAvailableSetups(int request);
    void setSetupSaveToDefaultValue();
    void setSetupRestoreToDefaultValue();
    void setSetupsListRequestToDefaultValue();

Q_SIGNALS:
    // The outcome of each save and restore request that named a set.
    void setupSaved(const QString& name, bool ok);
    void setupRestored(const QString& name, bool ok);

private:
    struct Request
    {
        bool save = true;
        QString name;
        // A save's files, as the settings stood at the request.
        QMap<QString, QByteArray> files;
    };

    void queueRequest(const Request& request);
    void serveRequests();
    void startSave(const Request& request);
    void reportSave(const QString& name, bool ok);
    void restoreSet(const QString& name);
    QMap<QString, QByteArray> setFiles() const;
    bool readSet(const QString& name);
    // A set carries settings only: the data root's kept settings (network
    // among them), commands, operating states and secrets are not read.
    SerializableClass::ExclusionMap setExclusions() const;
    static bool isCarriedInASet(const QMetaProperty& field);
    void sendWholeSetup();

    ESStorageDeviceController* m_storage;
    ESSetup* m_setup = nullptr;
    ESOptionsSetup* m_options = nullptr;
    enum_LogToDevice m_device = LogToDevice_USB;
    QString m_base_path;
    QString m_folder;
    QString m_setups_folder;
    bool m_device_present = false;
    SetupSetWriter* m_writer;
    QList<Request> m_requests;
};
