#pragma once

#include "hardware/esstoragedevicecontroller.h"
#include "settings/unitenumerations.h"

#include <QObject>
#include <QString>

class CommsLoggingSetup;
class InputErrorLogger;
class MessageLogger;
class QTimer;

// The process's communication logs: received sentences, sent sentences and
// input errors, each per port in its own folder under "/Communication_Logs/"
// of the logging device, written from memory once a minute (every eleventh
// pass rewrites every file, except on a USB stick).
class CommunicationsLogging : public QObject
{
    Q_OBJECT
public:
    static void init(CommsLoggingSetup* setup, ESStorageDeviceController* storage, bool internal_only);
    static CommunicationsLogging* instance();
    // Below the device path. Both programs run on one unit and share its
    // storage: the junction box's files are the unit's logs, and the display
    // keeps its own in a folder of their own, so that every file has one writer.
    static QString topFolder();
    // Ends the instance (program end, tests): the logs are flushed first.
    static void destroy();

    CommunicationsLogging(CommsLoggingSetup* setup, ESStorageDeviceController* storage, bool internal_only,
                          QObject* parent = nullptr);
    ~CommunicationsLogging() override;

    MessageLogger* getInputMessageLogger() const { return m_input_logger; }
    MessageLogger* getOutputMessageLogger() const { return m_output_logger; }
    InputErrorLogger* getInputErrorLogger() const { return m_error_logger; }
    enum_LogToDevice loggingDevice() const { return m_logging_device; }
    int writeCounter() const { return m_write_counter; }
    // The folder of one logger on the current device ("" while it is absent).
    QString folderPath(const QString& folder_name) const;

    static const int maximumRecordCount = 500;
    static const int writeIntervalMs = 60000;

public Q_SLOTS:
    void setLoggingDevice(enum_LogToDevice device);
    void writeLogsToFiles();
    void flushLogsToFiles();

private:
    void initLoggers();
    void createConnections();
    bool isDevicePresent() const;

    QString m_top_folder = topFolder();
    QString m_input_folder = QStringLiteral("Input_Messages/");
    QString m_output_folder = QStringLiteral("Output_Messages/");
    QString m_error_folder = QStringLiteral("Input_Errors/");
    CommsLoggingSetup* m_setup;
    ESStorageDeviceController* m_storage;
    enum_LogToDevice m_logging_device = LogToDevice_Internal;
    bool m_internal_only;
    MessageLogger* m_input_logger = nullptr;
    MessageLogger* m_output_logger = nullptr;
    InputErrorLogger* m_error_logger = nullptr;
    QTimer* m_write_timer = nullptr;
    int m_write_counter = 0;

    static CommunicationsLogging* m_instance;
};
