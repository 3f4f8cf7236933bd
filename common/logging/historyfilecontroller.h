#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

class CommandJob;
class QTimer;

// Where the channel history files live ("/opt/History/TKA_History_Ch1"):
// prepares their folder, removes leftovers of interrupted writes, publishes
// the files in the web folder by symbolic links (display only), and fetches a
// peer unit's history file with wget. A download goes to a temporary file
// and replaces the channel file only once it is complete and readable.
// One download per channel at a time; a failed one is retried after a pause
// that doubles with every failure in a row, up to a limit.
class HistoryFileController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetryDelayMs = 2000;
    // The peer announces a new file every ten seconds whether or not it can
    // be fetched; two minutes between tries bound the cost of a dead web
    // server and keep the shown history at most that late once it is back.
    static constexpr int kLongestRetryDelayMs = 120000;

    explicit HistoryFileController(int channels, QObject* parent = nullptr);

    // Board paths.
    QString getFilePath(int channel) const;
    QString historyFolder() const { return m_historyFolder; }
    QString webFolder() const { return m_webFolder; }

    void init();
    void setTimeReceived();
    // Failed downloads in a row; 0 again after a download succeeded.
    int retryCount(int channel) const { return m_retryCounters.value(channel); }
    // The pause before the first retry and the longest pause.
    void setRetryDelays(int firstMs, int longestMs);

Q_SIGNALS:
    void newFileAvailable(int channel);

public Q_SLOTS:
    void downloadFiles(QString ip);
    // A request while a retry waits leaves it to the retry, which fetches the
    // newest file; previous_download_failed makes the call that retry.
    void downloadFile(QString ip, int channel, bool previous_download_failed = false);

private Q_SLOTS:
    void downloadFinished(int channel, int exit_code, QProcess::ExitStatus exit_status);

private:
    void initPaths();
    void removeCorruptFiles(const QString& boardFolder);
    void createLinks();
    void createSymLinkToFile(const QString& target, const QString& link);
    QString downloadPath(int channel) const;
    void startDownload(int channel);
    bool acceptDownload(int channel);
    void downloadSucceeded(int channel);
    void scheduleRetry(int channel, int exit_code);
    int retryDelayMs(int failures) const;

    int m_channels;
    QList<QPointer<CommandJob>> m_downloads;
    QString m_historyFolder;
    QList<QString> m_fileNames;
    QString m_webFolder;
    QList<bool> m_downloadRequestedAgain;
    QString m_peerIp;
    QList<int> m_retryCounters;
    QList<QTimer*> m_retryTimers;
    int m_firstRetryDelayMs = kRetryDelayMs;
    int m_longestRetryDelayMs = kLongestRetryDelayMs;
    bool m_junctionBox;
};
