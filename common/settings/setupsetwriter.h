#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

// Writes a named setup set to the storage device as a thread-pool job, so a
// slow stick never holds the owner's thread (the junction box's main thread,
// under its watchdog). The set is written beside its folder under a hidden
// name and then put in its place: the folder always holds one whole set.
// One set at a time; the outcome comes back on the owner's thread.
class SetupSetWriter : public QObject
{
    Q_OBJECT
public:
    explicit SetupSetWriter(QObject* parent = nullptr);
    // A set still being written is given up (the folder keeps what it held)
    // and its job waited for: the end of the program waits one file at most.
    ~SetupSetWriter() override;

    bool isWriting() const { return !m_watcher.isFinished(); }
    // The set's files by name with their whole texts; refused (false) while
    // another set is being written.
    bool write(const QString& setsFolder, const QString& name, const QMap<QString, QByteArray>& files);

Q_SIGNALS:
    // The set is whole in its folder (ok), or the folder is as it was.
    void written(const QString& name, bool ok);

private:
    struct Job;
    static bool writeSet(const QString& setsFolder, const QString& name, const QMap<QString, QByteArray>& files,
                         const Job& job);
    static bool writeFile(const QString& path, const QByteArray& bytes);
    static bool putInPlace(const QString& setsFolder, const QString& name, const QString& staging);
    void jobFinished();

    QFutureWatcher<void> m_watcher;
    std::shared_ptr<Job> m_job;
    QString m_name;
};
