#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ThreadedFileWriter;

// Mirrors one communication log file in memory: the newest records, oldest
// first, exactly as they are written. Every record is "<date-time> (UTC) >> "
// or "(SYS) >> ", the text, then "<<". Files are replaced whole and
// atomically, so a power cut leaves either the previous or the new file;
// the replacing (with its flush to the disk) is a thread-pool job, never a
// wait on the owner's (main) thread.
class BufferedRecorder
{
public:
    BufferedRecorder(const QString& file_path, int maximum_record_count);
    virtual ~BufferedRecorder();

    BufferedRecorder(const BufferedRecorder&) = delete;
    BufferedRecorder& operator=(const BufferedRecorder&) = delete;

    void record(QString text);
    void record(int number, const QString& text);
    // Only where later writes go; the records stay and the new file is not read.
    void setFilePath(const QString& file_path);
    // Rewrites the file when records came since the last write.
    void writeToFile();
    // Rewrites the file whatever changed.
    void flushToFile();
    void readFileContents(const QString& file_path);
    // Waits until what was written so far is on the disk.
    void waitForWrites();

    QString filePath() const { return m_file_path; }
    QString contents() const { return m_contents; }
    int recordCount() const { return m_record_lengths.size(); }
    bool isChanged() const { return m_changed; }

    // "05-Mar-2024_14:02:07 (UTC) >> text<<" for the application clock now.
    static QString recordText(const QString& text);

private:
    bool saveContents();
    void appendLoadedRecords(const QStringList& lines);
    void dropOldestBeyondMaximum();

    QString m_file_path;
    QString m_contents;
    // The length of each record in the contents: the oldest is cut by its
    // own length, so a "<<" inside a received text cannot split a record.
    QList<int> m_record_lengths;
    int m_maximum_record_count;
    bool m_changed = false;
    // The file at the path is being given exactly the contents.
    bool m_saved = false;
    std::unique_ptr<ThreadedFileWriter> m_writer;
};
