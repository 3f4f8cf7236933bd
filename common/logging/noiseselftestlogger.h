#pragma once

#include "hardware/esstoragedevicecontroller.h"
#include "settings/unitenumerations.h"

#include <QObject>
#include <QString>

class ThreadedFileWriter;

// Keeps the results of the transceiver noise self-test as the last 100 lines
// of a text file on a storage device ("/Diagnostic_Files/Noise_Self_Tests"
// on the USB stick).
class NoiseSelfTestLogger : public QObject
{
    Q_OBJECT
public:
    NoiseSelfTestLogger(ESStorageDeviceController* storage, enum_LogToDevice device, const QString& folder_name,
                        const QString& file_name, QObject* parent = nullptr);

    static const int maximumLines = 100;

    ThreadedFileWriter* fileWriter() const { return m_writer; }

public Q_SLOTS:
    void logTestResults(const QString& results);
    void devicePresenceChanged(enum_LogToDevice device, bool present);

private:
    ESStorageDeviceController* m_storage;
    ThreadedFileWriter* m_writer;
    enum_LogToDevice m_device;
    QString m_folder_name;
    QString m_file_name;
};
