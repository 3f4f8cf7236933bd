/*
 * Holds one channel's history in three lists: m_history is the recorded history, capped at a day
 * of unmarked points; m_short holds the points since the last full save; m_paused holds the points
 * received while recording is off. On the junction box, addHistoryData trims and appends each
 * point, emits a day snapshot every 8640 points and asks for a save. recordData runs one save job
 * at a time through a QFutureWatcher and queues at most one further request. fileSavingFinished
 * decides whether the short file may go and starts the queued save. startStopRecording,
 * readFromFile and setTimeChanged rebuild the lists, force a full save and emit
 * completeHistoryChanged after a delay.
 */
#include "historylogger.h"

#include "logging/historyfile.h"
#include "settings/applicationdatetime.h"
#include "settings/pooljob.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QFile>
#include <QFutureInterface>
#include <QTimer>

#include <algorithm>

HistoryLogger::HistoryLogger(int channel, bool recording, const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_channel(static_cast<unsigned int>(channel))
    , m_recording(recording)
    , m_filePath(filePath)
    , m_header(static_cast<unsigned int>(channel), 0)
    , m_junctionBox(SystemInformation::instance().isSoftwareJB())
{
    // Registered so points and point lists can travel through queued signal connections.
    qRegisterMetaType<BasicHistoryPoint>("BasicHistoryPoint");
    qRegisterMetaType<QList<BasicHistoryPoint>>("QList<BasicHistoryPoint>");
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, &HistoryLogger::fileSavingFinished);
}

void HistoryLogger::setFilePath(const QString& filePath)
{
    m_filePath = filePath;
}

void HistoryLogger::setFileOrdinalNumber(unsigned int ordinal)
{
    m_header.setOrdinalNumber(static_cast<int>(ordinal));
}

void HistoryLogger::addPoint(const BasicHistoryPoint& point)
{
    // While recording, a point goes both to the full history and to the points since the last full
    // save; otherwise it waits in m_paused until recording resumes.
    if (m_recording) {
        m_history.append(point);
        m_short.append(point);
    } else {
        m_paused.append(point);
    }
}

void HistoryLogger::addMarkData(BasicHistoryPoint point)
{
    addPoint(point);
    // A mark that arrives while paused is only kept; it is neither saved nor signalled.
    if (!m_recording)
        return;
    recordData(false);
    emit newMarkPointSig(point);
}

void HistoryLogger::addHistoryData(BasicHistoryPoint point)
{
    // The display's history is what it read at start-up plus its marks.
    if (!m_junctionBox)
        return;
    qDebug() << "JB: addHistoryData";
    // Recording counts the new point against m_history; paused, it counts against m_paused.
    int* counter = &m_unmarkedCount;
    QList<BasicHistoryPoint>* target = &m_history;
    if (m_recording) {
        // containsRebootMark stays true while this counter is below kCounterLimit.
        if (m_recordedCounter < kCounterLimit)
            ++m_recordedCounter;
    } else {
        if (m_unrecordedCounter < kCounterLimit)
            ++m_unrecordedCounter;
        counter = &m_pausedUnmarkedCount;
        target = &m_paused;
    }
    ++*counter;
    // Trimmed before the point is added. With 8640 unmarked points stored, the counter becomes
    // 8641, the oldest points are dropped until an unmarked one goes, and the list ends at 8640
    // unmarked including the new point.
    discardOldData(*target, kDayPoints, *counter);
    addPoint(point);
    // After recordEntireHistoryToFile_forNext10Secs sets this to 0, the next point raises it to 1,
    // which is still below the limit, so that save is full too; at 2 saves are short again.
    if (m_fullSaveCountdown < m_fullSaveLimit)
        ++m_fullSaveCountdown;
    // Every 8640 points, a day at one point per 10 s, a copy is emitted; when paused, the paused
    // points are appended with their gap.
    if (++m_longTermCountdown >= kDayPoints) {
        QList<BasicHistoryPoint> day = m_history;
        if (m_recording) {
            qDebug() << "JB *****************emit dataForLongTermReady, rec=ON";
        } else {
            combineOldAndNewData(day, m_paused);
            qDebug() << "JB *****************emit dataForLongTermReady, rec=OFF";
        }
        emit dataForLongTermReady(day);
        m_longTermCountdown = 0;
    }
    if (m_recording) {
        // Once more than 60 points have gone unsaved in a full save, recordData makes the next
        // save full.
        ++m_shortCount;
        recordData(false);
        emit newHistoryPointSig(point);
    }
}

void HistoryLogger::discardOldData(QList<BasicHistoryPoint>& list, int limit, int& counter)
{
    // Marks taken off the front do not lower the counter; the loop also stops on an empty list
    // even if the counter is still above the limit.
    while (counter > limit && !list.isEmpty()) {
        if (!list.takeFirst().hasMark())
            --counter;
    }
}

void HistoryLogger::updateRecordedPointsCounter()
{
    m_unmarkedCount = 0;
    for (const BasicHistoryPoint& point : qAsConst(m_history)) {
        if (!point.hasMark())
            ++m_unmarkedCount;
    }
}

void HistoryLogger::combineOldAndNewData(QList<BasicHistoryPoint>& older, const QList<BasicHistoryPoint>& newer)
{
    if (older.isEmpty()) {
        older = newer;
        return;
    }
    if (newer.isEmpty())
        return;
    const int first = older.size();
    // Example: older ends at 12:00:00 and newer starts at 12:05:00, so 300 s gives gap 30 on the
    // first appended point (integer division).
    const qint64 seconds = older.last().dateTime.secsTo(newer.first().dateTime);
    older.append(newer);
    older[first].gap = static_cast<qint32>(seconds / 10);
}

void HistoryLogger::startStopRecording(bool on)
{
    if (on == m_recording)
        return;
    m_recording = on;
    if (!on) {
        // Stopping saves the whole history at once.
        recordData(true);
        return;
    }
    // Resuming merges the paused points in, recounts the unmarked points and trims back to a day
    // before the full save.
    combineOldAndNewData(m_history, m_paused);
    updateRecordedPointsCounter();
    discardOldData(m_history, kDayPoints, m_unmarkedCount);
    m_paused.clear();
    m_pausedUnmarkedCount = 0;
    recordData(true);
    if (m_recordedCounter < kCounterLimit)
        m_recordedCounter += m_unrecordedCounter;
    startCompletionDelay();
}

void HistoryLogger::startCompletionDelay()
{
    // Tied to this object, so the signal is not emitted once the logger is destroyed.
    QTimer::singleShot(m_completionDelayMs, this, [this] { emit completeHistoryChanged(); });
}

void HistoryLogger::recordData(bool full)
{
    if (!m_junctionBox)
        return;
    // One job at a time; a request during a job is remembered and only the latest request's kind
    // is kept.
    if (!m_watcher.isFinished()) {
        m_savePending = true;
        m_pendingFull = full;
        return;
    }
    if (!full)
        full = m_shortCount > m_shortLimit || m_fullSaveCountdown < m_fullSaveLimit || m_fullSaveOwed;
    const QString path = RootPath::resolve(full ? m_filePath : shortFilePath());
    // A copy of its own for the job: a list shared with it would be grown
    // here while the job lets go of it, a hand-over inside Qt's reference
    // count that no checker sees.
    const QList<BasicHistoryPoint>& source = full ? m_history : m_short;
    const QList<BasicHistoryPoint> points(source.cbegin(), source.cend());
    // Without a valid UTC time the header gets invalid times, which fileNameAddition writes as
    // "NA".
    if (ApplicationDateTime::isUtcJbTimeValid() && !points.isEmpty())
        m_header.setUtcDateTimes(points.first().dateTime.toUTC(), points.last().dateTime.toUTC());
    else
        m_header.setUtcDateTimes(QDateTime(), QDateTime());

    QFutureInterface<bool> job;
    // Started before setFuture, so isFinished is false from here on and the next recordData call
    // queues.
    job.reportStarted();
    m_watcher.setFuture(job.future());
    m_runningFull = full;
    // The header and points are captured by value, so later changes here do not reach the running
    // save.
    PoolJob::start([job, path, header = m_header, points]() mutable {
        const bool committed = HistoryFile::save(path, header, points);
        job.reportResult(committed);
        job.reportFinished();
    });
    // The short file goes only once the new main file is committed.
    if (full)
        clearShortHistory();
}

void HistoryLogger::fileSavingFinished()
{
    // A job that reported no result counts as not committed.
    const bool committed = m_watcher.future().resultCount() > 0 && m_watcher.result();
    if (m_runningFull) {
        // A failed full save keeps the short file and forces the next save to be full.
        m_fullSaveOwed = !committed;
        if (committed)
            removeShortHistoryFile();
    }
    m_runningFull = false;
    if (committed)
        emit historySaved();
    if (!m_savePending)
        return;
    m_savePending = false;
    const bool full = m_pendingFull;
    m_pendingFull = false;
    recordData(full);
}

void HistoryLogger::recordEntireHistoryToFile_forNext10Secs()
{
    // Each pairing asks for this, and anyone on the ship's network may pair
    // as often as it likes: while the full saves of an earlier request are
    // still to come, a new one waits for them instead of rewriting the file.
    if (m_fullSaveCountdown < m_fullSaveLimit)
        return;
    m_fullSaveCountdown = 0;
    recordData(true);
}

void HistoryLogger::clearShortHistory()
{
    m_short.clear();
    m_shortCount = 0;
}

void HistoryLogger::clearData()
{
    m_paused.clear();
    m_history.clear();
    m_fileList.clear();
    m_short.clear();
}

void HistoryLogger::removeShortHistoryFile()
{
    if (m_junctionBox)
        QFile::remove(RootPath::resolve(shortFilePath()));
}

void HistoryLogger::readOneFile(const QString& boardPath, const char* errorPrefix)
{
    HistoryFile::Contents contents;
    // A missing or unloadable file adds nothing; a bad header is logged and adds nothing either.
    // The main file is read before the short file, whose points are newer.
    if (!HistoryFile::load(RootPath::resolve(boardPath), contents))
        return;
    if (contents.error != HistoryFileHeader_NoError) {
        qDebug().noquote() << errorPrefix + HistoryFileHeader::errorString(contents.error);
        contents.points.clear();
    }
    m_fileList.append(contents.points);
}

void HistoryLogger::read()
{
    m_fileList.clear();
    readOneFile(m_filePath, "History file header error: ");
    qDebug().noquote() << "\n\n\n****** POINTS FROM FILE: " << m_fileList.size();
    const int fromMain = m_fileList.size();
    readOneFile(shortFilePath(), "Short history file header error: ");
    qDebug().noquote() << "\nShort file: " << m_fileList.size() - fromMain << "\n\n\n*****";
}

void HistoryLogger::readFromFile()
{
    qDebug() << "READ FROM FILE";
    read();
    // The short points are now part of m_history, and the full save below writes them all to the
    // main file.
    clearShortHistory();
    m_history = m_fileList;
    m_fileList.clear();
    updateRecordedPointsCounter();
    if (!m_junctionBox)
        updateDrawingTimestamps();
    recordData(true);
    startCompletionDelay();
}

void HistoryLogger::setTimeChanged(int counter)
{
    if (counter <= 0)
        return;
    clearShortHistory();
    updateTimestamps();
    if (!m_junctionBox)
        updateDrawingTimestamps();
    recordData(true);
    startCompletionDelay();
}

void HistoryLogger::updateTimestamps()
{
    // The shift moves the newest point to now. The paused list is handled first because its last
    // point is the newest. Example: a last point at 08:00:00 and now at 10:00:00 gives a shift of
    // 7200 s. A reboot mark in the paused list leaves the older lists untouched.
    const int offset = ApplicationDateTime::UtcJbToLocJbSecsOffset();
    const QDateTime now = ApplicationDateTime::currentDateTime_LocPreffered();
    bool rebootFound = false;
    qint64 shift = 0;
    if (!m_paused.isEmpty()) {
        shift = m_paused.last().dateTime.secsTo(now);
        updateUtc(m_paused, shift, rebootFound);
        updateTimeZoneOffset(m_paused, offset);
        if (rebootFound)
            return;
    } else if (!m_history.isEmpty()) {
        shift = m_history.last().dateTime.secsTo(now);
    }
    if (!m_history.isEmpty()) {
        updateUtc(m_history, shift, rebootFound);
        updateTimeZoneOffset(m_history, offset);
    }
    if (!m_short.isEmpty()) {
        updateUtc(m_short, shift, rebootFound);
        updateTimeZoneOffset(m_short, offset);
    }
}

void HistoryLogger::updateUtc(QList<BasicHistoryPoint>& list, qint64 shift, bool& rebootFound)
{
    rebootFound = false;
    // Works backwards from the newest point and stops after shifting the reboot mark, so points
    // from before a restart keep their times.
    for (int i = list.size() - 1; i >= 0; --i) {
        BasicHistoryPoint& point = list[i];
        point.dateTime = point.dateTime.addSecs(shift);
        if (point.isRebootMark()) {
            rebootFound = true;
            return;
        }
    }
}

void HistoryLogger::updateTimeZoneOffset(QList<BasicHistoryPoint>& list, int offset)
{
    // Offsets within 10 s count as unchanged; otherwise points are rewritten from the newest back
    // to the reboot mark.
    if (list.isEmpty() || qAbs(list.last().dateTime.offsetFromUtc() - offset) <= 10)
        return;
    for (int i = list.size() - 1; i >= 0; --i) {
        BasicHistoryPoint& point = list[i];
        point.utcOffset = offset;
        point.dateTime = point.dateTime.toOffsetFromUtc(offset);
        if (point.isRebootMark())
            return;
    }
}

void HistoryLogger::updateDrawingTimestamps()
{
    if (m_history.isEmpty())
        return;
    qint64 shift = m_history.last().dateTime.secsTo(ApplicationDateTime::currentDateTime_LocPreffered());
    for (int i = m_history.size() - 1; i >= 0; --i) {
        BasicHistoryPoint& point = m_history[i];
        // Example: a mark at 09:00:00 whose previous point is at 08:00:00 adds 3590 s to the
        // shift, so that point is drawn 10 s before the mark.
        point.drawingDateTime = point.dateTime.addSecs(shift);
        // The time the unit was off is left out of the drawing: the point
        // before a restart is drawn one step (10 s) before its mark.
        if (point.isRebootMark() && i > 0)
            shift += m_history.at(i - 1).dateTime.secsTo(point.dateTime) - 10;
    }
}

BasicHistoryPoint HistoryLogger::getLastHistoryPointWithoutMark() const
{
    for (int i = m_history.size() - 1; i >= 0; --i) {
        if (!m_history.at(i).hasMark())
            return m_history.at(i);
    }
    // With no unmarked point, a new point at the current time with default data is returned.
    return BasicHistoryPoint(ApplicationDateTime::currentDateTime_LocPreffered(), 0, HistoryDepthData(),
                             HistoryMarkData(), HistoryPositionData(), HistorySpeedData(),
                             HistorySignalPropertiesData());
}

void HistoryLogger::discardIrrelevantData(QList<BasicHistoryPoint>& list, const QDateTime& dateTime, int searchType)
{
    // Keeps only points strictly later than dateTime; with none later, the whole list is erased.
    // Type 0 uses binary search and relies on the list being sorted by time; any other type scans
    // forwards.
    int firstLater = list.size();
    if (searchType == 0) {
        const auto later = std::upper_bound(list.cbegin(), list.cend(), dateTime,
                                            [](const QDateTime& t, const BasicHistoryPoint& p) { return t < p.dateTime; });
        firstLater = int(later - list.cbegin());
    } else {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).dateTime > dateTime) {
                firstLater = i;
                break;
            }
        }
    }
    list.erase(list.begin(), list.begin() + firstLater);
}
