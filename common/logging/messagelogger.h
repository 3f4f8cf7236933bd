#pragma once

#include "nmea/port.h"

#include <QMap>
#include <QObject>
#include <QString>

class BufferedRecorder;

// One communication log per NMEA port (NMEA_1.txt, NMEA_2.txt, NMEA_3.txt,
// NMEA_UDP.txt) in one folder, each kept by its own recorder. The additional
// serial ports have no file and are never recorded.
class MessageLogger : public QObject
{
    Q_OBJECT
public:
    // dir_path ends with "/": file names are appended to it as they are.
    MessageLogger(const QString& dir_path, int maximum_record_count, QObject* parent = nullptr);
    ~MessageLogger() override;

    // Deletes the files of dir_path whose suffix is anything but suffix: the
    // temporary files of an interrupted atomic save among them.
    static void removeCorruptFiles(const QString& dir_path, const QString& suffix);

    BufferedRecorder* recorder(Port port) const { return m_recorders.value(port, nullptr); }
    bool isPortLogging(Port port) const { return m_port_logging.value(port, false); }

public Q_SLOTS:
    void logMessageToFile(Port port, const QString& text);
    void setPortLogging(Port port, bool logging_on);
    virtual void writeToFiles();
    virtual void flushToFiles();
    virtual void setDirPath(const QString& dir_path);

protected:
    // The recorder of a port whose logging is on, else none.
    BufferedRecorder* loggingRecorder(Port port) const;

private:
    QMap<Port, QString> m_file_names;
    QMap<Port, BufferedRecorder*> m_recorders;
    QMap<Port, bool> m_port_logging;
};
