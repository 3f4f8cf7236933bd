#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QFile;

// One recorded data stream in a file under /opt/sim_data/: text chunks, lists
// of texts or binary records are gathered for one second and written as one
// interval; on replay each call of readData() gives back the next interval
// (or, for list files, the next chunk).
class SimulationDataFile : public QObject
{
    Q_OBJECT
public:
    SimulationDataFile(QString name, bool binary, bool multiline, int readSize, QObject* parent = nullptr);
    ~SimulationDataFile() override;

    void flushIntervalBufferToFile();
    void flushTextBufferToFile();
    void flushBinaryBufferToFile();

    void readIntervalTextChunks();
    void readIntervalBinaryChunks();
    QString readTextChunk();

    void setReadingIsOn(bool on);
    bool readingIsOn() const { return m_readingOn; }
    void setSimulationOn(bool on) { m_simulationOn = on; }
    bool simulationOn() const { return m_simulationOn; }
    bool isBinary() const { return m_binary; }
    bool isMultiline() const { return m_multiline; }
    QString fileName() const { return m_name; }
    int readSize() const { return m_readSize; }

public slots:
    void writeTextChunk(QString text);
    void writeTextList(QList<QString> list);
    void writeBinaryChunk(QByteArray data, QString info, int channel);
    void readData();

signals:
    void textChunkData(QString data);
    void textListData(QList<QString> data);
    void binaryData(QByteArray data, QString info, int channel);
    void endOfFileReached();

private:
    bool recording() const { return m_simulationOn && !m_readingOn; }
    bool openForAppending();
    bool openForReading();
    QString readLine();
    QString readChunk(bool insideInterval);
    void skipIntervalEnd();
    void markEndOfFile();
    void reportEndOfFile();

    QString m_name;
    const QString m_intervalSeparator;
    const QString m_chunkSeparator;
    const QString m_listSeparator;
    const QString m_directory;
    bool m_binary;
    bool m_multiline;
    int m_readSize;
    bool m_simulationOn = true;
    bool m_readingOn = true;
    QFile* m_file;
    qint64 m_readPosition = 0;
    QString m_textBuffer;
    QByteArray m_binaryBuffer;
    // The end of the file was met during the read in progress; it is reported
    // only once the file is closed again, because the report rewinds every file.
    bool m_endReached = false;
};
