#pragma once

#include <QObject>
#include <QString>

class ESHistorySetup;
class ESLoggingDeviceController;
class FileLogger;

// Copies finished echogram and marks PDF files into the current log folder
// ("/TKA_Echogram_Files", "/TKA_Marks_Files", channel-1 files in "/Ch1"),
// as the history setup's PDF logging settings choose, and removes them.
class PdfFileLogger : public QObject
{
    Q_OBJECT
public:
    PdfFileLogger(ESLoggingDeviceController* controller, ESHistorySetup* setup, QObject* parent = nullptr);

    FileLogger* fileLogger() const { return m_file_logger; }

public Q_SLOTS:
    void logFile(const QString& file_path);

private:
    ESLoggingDeviceController* m_controller;
    ESHistorySetup* m_setup;
    FileLogger* m_file_logger;
};
