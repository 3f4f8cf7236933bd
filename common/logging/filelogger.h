#pragma once

#include <QObject>
#include <QString>

// Copies finished files into a folder of the logging device (device path +
// inter-device path) and removes the source afterwards. A copy is whole or
// absent: it is written under a temporary name and renamed when complete,
// and a source whose copy failed is kept. Copies run as thread-pool jobs;
// fileProcessed reports each on the owner's thread.
class FileLogger : public QObject
{
    Q_OBJECT
public:
    FileLogger(bool logging_possible, const QString& dev_path, const QString& inter_dev_path, bool logging_on,
               bool delete_after_processing, int delete_delay_ms, QObject* parent = nullptr);

    // Device path + inter-device path (a board path).
    QString fullPath() const { return m_full_path; }
    bool isLoggingPossible() const { return m_logging_possible; }
    void createFullPath();

    // Copies source to destination, never over an existing file; true when
    // the whole copy is in place.
    static bool copyWhole(const QString& source, const QString& destination);

public Q_SLOTS:
    void processFile(const QString& src_path, bool log_file);
    void setDevice(bool logging_space_available, bool, const QString& dev_path);
    void setInterDevicePath(const QString& path);
    void setLoggingOn(bool logging_on);

Q_SIGNALS:
    // After each processed file: whether it was copied, and where to.
    void fileProcessed(const QString& src_path, bool copied, const QString& destination);

private:
    void finishFile(const QString& src_path, bool attempted, bool copied, const QString& destination);

    bool m_logging_possible;
    QString m_device_path;
    QString m_inter_device_path;
    QString m_full_path;
    bool m_logging_on;
    bool m_delete_after_processing;
    int m_delete_delay_ms;
};
