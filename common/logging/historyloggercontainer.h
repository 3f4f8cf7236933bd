#pragma once

#include "logging/basichistorypoint.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class ESLoggingDeviceController;
class ESRuntime;
class HistoryFileController;
class HistoryLogger;
class LongTermLogger;

// The one entry point of the depth history in each program: builds a point
// from the runtime values at every history step (every tenth echogram
// column) and at every mark, and hands it to the channel's history logger;
// switches recording, and rewrites the files when the clock moves or a new
// display appears. This system keeps one history channel.
class HistoryLoggerContainer : public QObject
{
    Q_OBJECT
public:
    // A channel other than the one driving the history steps takes over only
    // after this long without a step.
    static constexpr int kStepTakeoverMs = 15000;
    static constexpr int kOrdinalDelayMs = 20000;
    static constexpr int kDownloadDelayMs = 5000;

    HistoryLoggerContainer(bool recording, ESRuntime* runtime, QList<bool> longTermChannels,
                           ESLoggingDeviceController* loggingDevice, QObject* parent = nullptr);
    // The container both programs build from the history settings, wired to
    // the settings, the marks, the echogram buffers and the peer displays;
    // every new download file is counted in the settings and sent to the peer.
    static HistoryLoggerContainer* createFromSettings(ESLoggingDeviceController* loggingDevice, QObject* parent);

    HistoryLogger* getLogger(int index) const { return m_loggers.value(index); }
    int size() const { return m_loggers.size(); }
    HistoryFileController* fileController() const { return m_fileController; }
    void startStopRecording(bool on);
    void setPairedToIpAddress(const QString& ip) { m_pairedIp = ip; }
    BasicHistoryPoint createHistoryPoint(int channel, const QString& markText) const;
    void setStepTakeoverMs(int ms) { m_stepTakeoverMs = ms; }

Q_SIGNALS:
    void fileReadyForDownload(int channel);
    void requestSignalProperties(int channel);

public Q_SLOTS:
    void logHistoryDataSlot(QString data, int channel);
    void logMarkDataSlot(int channel, QString mark_data, QDateTime, QString);
    void setTimeReceivedCounter(int counter);
    void disableFileDownload();
    void enableFileDownload();
    void scheduleFilesDownload();
    void downloadFile(int channel, int file_id);
    void recordEntireHistoryToFile_forNext10Secs();
    void setLongTermLogging(int v);
    void setSignalProperties(int channel, HistorySignalPropertiesData sig_props);

private Q_SLOTS:
    void readFromFile(int channel);
    void setOrdinalNumber(int channel, int num);

private:
    void createLongTermLoggers(const QList<bool>& longTermChannels);
    HistoryLogger* createLogger(int index, bool recording);
    void startLogger(int index);
    bool acceptStep(int channel);

    ESRuntime* m_runtime;
    int m_channels = 1;
    HistoryFileController* m_fileController;
    QList<HistoryLogger*> m_loggers;
    QList<LongTermLogger*> m_longTermLoggers;
    int m_timeReceivedCounter = 0;
    QString m_pairedIp;
    bool m_downloadDisabled = true;
    QList<int> m_currentFileIds;
    ESLoggingDeviceController* m_loggingDevice;
    bool m_downloadScheduled = false;
    QList<HistorySignalPropertiesData> m_signalProperties;
    // Which channel's steps drive the history, and when it last stepped.
    int m_stepChannel = -1;
    QElapsedTimer m_lastStep;
    int m_stepTakeoverMs = kStepTakeoverMs;
};
