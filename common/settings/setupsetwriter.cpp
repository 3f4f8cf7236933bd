/*
 * Writes one setup set at a time on a pool thread. write() records the name, creates a shared Job,
 * and watches a future that it finishes by hand. The pool job writes each file into a hidden
 * staging folder and then swaps that folder with the set's folder. Finishing the future makes the
 * watcher call jobFinished() on the owner's thread, which emits written(). The destructor asks a
 * running job to give up and waits for it.
 */
#include "setupsetwriter.h"

#include "pooljob.h"
#include "setupsetname.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureInterface>
#include <QSaveFile>

#include <atomic>

// What the job and its owner share: the owner's request to give up, and
// the outcome, read by the owner once the job has finished.
struct SetupSetWriter::Job
{
    std::atomic<bool> givenUp{false};
    std::atomic<bool> ok{false};
};

SetupSetWriter::SetupSetWriter(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &SetupSetWriter::jobFinished);
}

SetupSetWriter::~SetupSetWriter()
{
    if (!isWriting())
        return;
    m_job->givenUp.store(true);
    m_watcher.waitForFinished();
    qWarning().noquote() << "Setup set not saved: " + m_name + " (the program ended first)";
}

bool SetupSetWriter::write(const QString& setsFolder, const QString& name, const QMap<QString, QByteArray>& files)
{
    if (isWriting())
        return false;
    m_name = name;
    // Shared with the lambda, so the job's flags outlive whichever side finishes last.
    m_job = std::make_shared<Job>();
    QFutureInterface<void> done;
    // Started before the watcher sees it, so isWriting() holds until reportFinished() in the job.
    done.reportStarted();
    m_watcher.setFuture(done.future());
    PoolJob::start([done, job = m_job, setsFolder, name, files]() mutable {
        job->ok.store(writeSet(setsFolder, name, files, *job));
        done.reportFinished();
    });
    return true;
}

void SetupSetWriter::jobFinished()
{
    if (m_job)
        emit written(m_name, m_job->ok.load());
}

bool SetupSetWriter::writeSet(const QString& setsFolder, const QString& name, const QMap<QString, QByteArray>& files,
                              const Job& job)
{
    // Checked again here, because the name becomes part of folder paths below.
    if (SetupSetName::folderFor(setsFolder, name).isEmpty())
        return false;
    // For "/m/sets" and "A1" this is "/m/sets/.A1.new/"; anything left there by an earlier attempt
    // is removed first.
    const QString staging = setsFolder + QStringLiteral("/.") + name + QStringLiteral(".new/");
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return false;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        // givenUp is checked between files, and the staging folder is removed, so a partial set
        // never appears under its name.
        if (job.givenUp.load() || !writeFile(staging + file.key(), file.value())) {
            QDir(staging).removeRecursively();
            return false;
        }
    }
    return putInPlace(setsFolder, name, staging);
}

bool SetupSetWriter::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool SetupSetWriter::putInPlace(const QString& setsFolder, const QString& name, const QString& staging)
{
    const QString folder = SetupSetName::folderFor(setsFolder, name);
    // Drops the trailing "/" so the folder path can be used with rename.
    const QString target = folder.left(folder.size() - 1);
    const QString previous = setsFolder + QStringLiteral("/.") + name + QStringLiteral(".old");
    QDir(previous).removeRecursively();
    // An existing set is moved aside to ".<name>.old"; if the new folder cannot take its place, it
    // is renamed back.
    if (QFileInfo::exists(target) && !QDir().rename(target, previous)) {
        QDir(staging).removeRecursively();
        return false;
    }
    if (!QDir().rename(staging.left(staging.size() - 1), target)) {
        QDir().rename(previous, target);
        QDir(staging).removeRecursively();
        return false;
    }
    QDir(previous).removeRecursively();
    return true;
}
