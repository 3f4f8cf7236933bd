/*
 * Keeps one buffered recorder per named port, all in the same folder, and a logging switch per
 * port that starts on. A message reaches a recorder only while its port's switch is on. Writes,
 * flushes and folder changes go to every recorder.
 */
#include "messagelogger.h"

#include "bufferedrecorder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

MessageLogger::MessageLogger(const QString& dir_path, int maximum_record_count, QObject* parent)
    : QObject(parent)
{
    m_file_names.insert(Serial_1, QStringLiteral("NMEA_1.txt"));
    m_file_names.insert(Serial_2, QStringLiteral("NMEA_2.txt"));
    m_file_names.insert(Serial_3, QStringLiteral("NMEA_3.txt"));
    m_file_names.insert(UDP, QStringLiteral("NMEA_UDP.txt"));
    for (auto it = m_file_names.cbegin(); it != m_file_names.cend(); ++it) {
        m_port_logging.insert(it.key(), true);
        // Only ports with a file name get a recorder and a switch. The destructor deletes these
        // recorders.
        m_recorders.insert(it.key(), new BufferedRecorder(dir_path + it.value(), maximum_record_count));
    }
}

MessageLogger::~MessageLogger()
{
    qDeleteAll(m_recorders);
}

BufferedRecorder* MessageLogger::loggingRecorder(Port port) const
{
    // A port without a switch counts as off.
    if (!m_port_logging.value(port, false))
        return nullptr;
    return m_recorders.value(port, nullptr);
}

void MessageLogger::logMessageToFile(Port port, const QString& text)
{
    if (BufferedRecorder* recorder = loggingRecorder(port))
        recorder->record(text);
}

void MessageLogger::setPortLogging(Port port, bool logging_on)
{
    // insert replaces an existing value. It can add a switch for a port without a recorder, and
    // loggingRecorder then still gives null for that port.
    m_port_logging.insert(port, logging_on);
}

void MessageLogger::writeToFiles()
{
    for (BufferedRecorder* recorder : qAsConst(m_recorders))
        recorder->writeToFile();
}

void MessageLogger::flushToFiles()
{
    for (BufferedRecorder* recorder : qAsConst(m_recorders))
        recorder->flushToFile();
}

void MessageLogger::setDirPath(const QString& dir_path)
{
    // Foreign files in the new folder are removed before the recorders point at it.
    removeCorruptFiles(dir_path, QStringLiteral("txt"));
    for (auto it = m_recorders.begin(); it != m_recorders.end(); ++it)
        it.value()->setFilePath(dir_path + m_file_names.value(it.key()));
}

void MessageLogger::removeCorruptFiles(const QString& dir_path, const QString& suffix)
{
    QDir dir(dir_path);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        QString rest = file.completeSuffix();
        // Example: "NMEA_1.txt" leaves nothing and is kept, while "NMEA_1.txt.abc123" leaves
        // ".abc123" and is deleted. A file with no suffix is also kept.
        rest.remove(suffix, Qt::CaseSensitive);
        if (rest.isEmpty())
            continue;
        qDebug().noquote() << "Removing damaged log file: " + file.absoluteFilePath();
        QFile::remove(file.absoluteFilePath());
    }
}
