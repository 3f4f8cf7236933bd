/*
 * Adds noise self-test results through a threaded writer that keeps at most maximumLines lines in
 * a file on the chosen storage device. The folder is created whenever that device is reported
 * present.
 */
#include "noiseselftestlogger.h"

#include "hardware/esstoragedevicecontroller.h"
#include "settings/threadedfilewriter.h"
#include "system/rootpath.h"

#include <QDir>

NoiseSelfTestLogger::NoiseSelfTestLogger(ESStorageDeviceController* storage, enum_LogToDevice device,
                                         const QString& folder_name, const QString& file_name, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_writer(new ThreadedFileWriter(this))
    , m_device(device)
    , m_folder_name(folder_name)
    , m_file_name(file_name)
{
    m_writer->setLoopLogging(true);
    m_writer->setMaxLinesCount(maximumLines);
    // The file path is fixed here from the device path as it is at construction.
    m_writer->setFilePath(RootPath::resolve(storage->getEsDevicePath(device) + folder_name + file_name));
    // Calling the slot once at construction creates the folder on a device that is already
    // present.
    devicePresenceChanged(device, storage->isEsDevicePresent(device));
    connect(storage, &ESStorageDeviceController::esDevicePresenceChanged, this,
            &NoiseSelfTestLogger::devicePresenceChanged);
}

void NoiseSelfTestLogger::devicePresenceChanged(enum_LogToDevice device, bool present)
{
    if (device != m_device || !present)
        return;
    QDir().mkpath(RootPath::resolve(m_storage->getEsDevicePath(m_device) + m_folder_name));
}

void NoiseSelfTestLogger::logTestResults(const QString& results)
{
    const bool present = m_storage->isEsDevicePresent(m_device);
    // With an empty buffer, the existing file is read first so the new line joins the earlier
    // lines. While the device is absent, lines only gather in the buffer and are written by a
    // later call with the device present.
    if (m_writer->isBufferEmpty() && present)
        m_writer->readFromFile();
    m_writer->addLineToBuffer(results);
    if (present)
        m_writer->writeToFile();
}
