#pragma once

#include "logging/basichistorypoint.h"
#include "logging/historyfileheader.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>

// The depth history of one channel: the last 24 hours in memory (8640
// unmarked points, one every 10 s, plus marks), the points since the last
// full save, and those that arrive while recording is off. The junction box
// records the points and owns the files: it saves the whole history and a
// short companion file ("_short") in thread-pool jobs. The display reads the
// files at start-up and never writes them.
class HistoryLogger : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDayPoints = 8640;
    static constexpr int kCounterLimit = 86400;

    HistoryLogger(int channel, bool recording, const QString& filePath, QObject* parent = nullptr);

    void startStopRecording(bool on);
    void setTimeChanged(int counter);
    void readFromFile();
    void read();
    void recordData(bool full);
    void clearShortHistory();
    void clearData();
    void removeShortHistoryFile();
    void setFilePath(const QString& filePath);
    QString filePath() const { return m_filePath; }
    QString shortFilePath() const { return m_filePath + m_shortSuffix; }
    void setFileOrdinalNumber(unsigned int ordinal);

    int getHistorySize() const { return m_history.size(); }
    QList<BasicHistoryPoint> getHistoryPointsList() const { return m_history; }
    // The caller makes sure the history is not empty.
    BasicHistoryPoint getLastHistoryPoint() const { return m_history.last(); }
    BasicHistoryPoint getLastHistoryPointWithoutMark() const;
    bool containsRebootMark() const { return m_recordedCounter < kCounterLimit; }

    bool isRecording() const { return m_recording; }
    QList<BasicHistoryPoint> pausedPoints() const { return m_paused; }
    QList<BasicHistoryPoint> shortPoints() const { return m_short; }
    // A save job runs or waits: tests and the benchmark wait for the files.
    bool isSaving() const { return !m_watcher.isFinished() || m_savePending; }
    void setCompletionDelayMs(int ms) { m_completionDelayMs = ms; }

    void addPoint(const BasicHistoryPoint& point);
    static void discardOldData(QList<BasicHistoryPoint>& list, int limit, int& counter);
    void updateRecordedPointsCounter();
    static void combineOldAndNewData(QList<BasicHistoryPoint>& older, const QList<BasicHistoryPoint>& newer);
    static void updateUtc(QList<BasicHistoryPoint>& list, qint64 shift, bool& rebootFound);
    static void updateTimeZoneOffset(QList<BasicHistoryPoint>& list, int offset);
    void updateTimestamps();
    void updateDrawingTimestamps();
    static void discardIrrelevantData(QList<BasicHistoryPoint>& list, const QDateTime& dateTime, int searchType);

public Q_SLOTS:
    void addHistoryData(BasicHistoryPoint point);
    void addMarkData(BasicHistoryPoint point);
    void recordEntireHistoryToFile_forNext10Secs();

Q_SIGNALS:
    void newHistoryPointSig(BasicHistoryPoint point);
    void newMarkPointSig(BasicHistoryPoint point);
    void completeHistoryChanged();
    // A save is committed: the main file and the short file together hold
    // the whole history, newest point included; a peer may fetch them.
    void historySaved();
    void dataForLongTermReady(QList<BasicHistoryPoint> points);

private Q_SLOTS:
    void fileSavingFinished();

private:
    void startCompletionDelay();
    void readOneFile(const QString& boardPath, const char* errorPrefix);

    QList<BasicHistoryPoint> m_history;
    QList<BasicHistoryPoint> m_short;
    QList<BasicHistoryPoint> m_paused;
    QList<BasicHistoryPoint> m_fileList;
    unsigned int m_channel;
    bool m_recording;
    QString m_filePath;
    int m_shortCount = 0;
    int m_shortLimit = 60;
    int m_fullSaveCountdown = 2;
    int m_fullSaveLimit = 2;
    int m_unmarkedCount = 0;
    int m_pausedUnmarkedCount = 0;
    int m_recordedCounter = 0;
    int m_unrecordedCounter = 0;
    int m_completionDelayMs = 5000;
    QString m_shortSuffix = QStringLiteral("_short");
    HistoryFileHeader m_header;
    int m_longTermCountdown = 0;
    QFutureWatcher<bool> m_watcher;
    bool m_savePending = false;
    bool m_pendingFull = false;
    // The junction box records and saves; the display only reads.
    bool m_junctionBox;
    bool m_runningFull = false;
    // The last full save did not commit: the short file still holds points
    // the main file lacks, so the next save must be full.
    bool m_fullSaveOwed = false;
};
