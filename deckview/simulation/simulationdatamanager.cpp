/*
 * Keeps one process-wide list of simulation data files and drives them from a one-second timer. On
 * each tick, every live file either replays its next interval or writes out what it buffered,
 * depending on the manager's read flag. m_files and m_names are kept index-aligned, so a name
 * finds its file by position, and both lists are pruned together when a file is destroyed.
 * Registering a file switches all files back to reading.
 */
#include "simulationdatamanager.h"

#include "simulationdatafile.h"

#include <QTimer>

SimulationDataManager* SimulationDataManager::instance()
{
    // The function-local static is initialised once, on the first call, so every caller shares the
    // same manager.
    static SimulationDataManager* manager = new SimulationDataManager;
    return manager;
}

SimulationDataManager::SimulationDataManager()
    : m_timer(new QTimer(this))
{
    // 1000 ms matches the one-second intervals that each file records and replays.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SimulationDataManager::readWriteTimerTimeout);
    m_timer->start();
}

SimulationDataManager::~SimulationDataManager()
{
    m_timer->stop();
    delete m_timer;
    // The lists are copied and cleared before deleting. Each deletion fires destroyed into
    // forgetDeletedFiles, which then finds empty lists. An entry already deleted by its parent
    // gives null, and deleting null does nothing.
    const QList<QPointer<SimulationDataFile>> files = m_files;
    m_files.clear();
    m_names.clear();
    for (const QPointer<SimulationDataFile>& file : files)
        delete file.data();
}

void SimulationDataManager::addSimulationDataFile(QString name, bool binary, bool multiline, int readSize,
                                                  QObject* parent)
{
    // m_files holds a guarded pointer, so a parent that deletes the file leaves a null entry
    // rather than a dangling one.
    auto* file = new SimulationDataFile(name, binary, multiline, readSize, parent);
    m_files.append(file);
    // Appended in step with m_files, so a name's index here is its file's index there. For a
    // duplicate name, getSimFile finds the first file added with it.
    m_names.append(name);
    connect(file, &SimulationDataFile::endOfFileReached, this, &SimulationDataManager::fileReachedEnd);
    // A file deleted by its parent must not stay in the lists the tick walks.
    connect(file, &QObject::destroyed, this, &SimulationDataManager::forgetDeletedFiles);
    // Every registration puts all files, including ones added earlier, into reading mode.
    setReadData(true);
}

SimulationDataFile* SimulationDataManager::getSimFile(QString name) const
{
    const int index = m_names.indexOf(name);
    // An unknown name gives null, and so does a deleted file whose entry has not been pruned yet.
    return index < 0 ? nullptr : m_files.at(index);
}

void SimulationDataManager::setReadData(bool read)
{
    for (const QPointer<SimulationDataFile>& file : qAsConst(m_files)) {
        if (file)
            file->setReadingIsOn(read);
    }
    m_readData = read;
}

void SimulationDataManager::setSimulationIsOn(bool on)
{
    for (const QPointer<SimulationDataFile>& file : qAsConst(m_files)) {
        if (file)
            file->setSimulationOn(on);
    }
    m_simulationOn = on;
}

void SimulationDataManager::readWriteTimerTimeout()
{
    // The timer stops itself on the first tick after simulation is switched off;
    // setSimulationIsOn(true) does not start it again.
    if (!m_simulationOn) {
        m_timer->stop();
        return;
    }
    // A copy: a data handler may add or delete files during the walk.
    const QList<QPointer<SimulationDataFile>> files = m_files;
    for (const QPointer<SimulationDataFile>& file : files) {
        if (!file)
            continue;
        // The manager-level flag, not each file's own, chooses between replay and flush.
        if (m_readData)
            file->readData();
        else
            file->flushIntervalBufferToFile();
    }
}

// One file at its end starts every file again from its beginning.
void SimulationDataManager::fileReachedEnd()
{
    // While recording, an end-of-file report is ignored.
    if (m_readData)
        setReadData(true);
}

void SimulationDataManager::forgetDeletedFiles()
{
    // The walk goes backwards so that removals do not shift indexes still to be visited. The same
    // index is removed from both lists to keep them aligned.
    for (int i = m_files.size() - 1; i >= 0; --i) {
        if (!m_files.at(i)) {
            m_files.removeAt(i);
            m_names.removeAt(i);
        }
    }
}
