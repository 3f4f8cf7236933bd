#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

class CommandJob;

// Where the channel history files live ("/opt/History/TKA_History_Ch1"):
// prepares their folder, removes leftovers of interrupted writes, publishes
// the files in the web folder by symbolic links (display only), and fetches a
// peer unit's history file with wget. A download goes to a temporary file
// and replaces the channel file only once it is complete and readable.
class HistoryFileController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRetries = 10;
    static constexpr int kRetryDelayMs = 2000;

    explicit HistoryFileController(int channels, QObject* parent = nullptr);

    // Board paths.
    QString getFilePath(int channel) const;
    QString historyFolder() const { return m_historyFolder; }
    QString webFolder() const { return m_webFolder; }

    void init();
    void setTimeReceived();
    int retryCount(int channel) const { return m_retryCounters.value(channel); }

Q_SIGNALS:
    void newFileAvailable(int channel);

public Q_SLOTS:
    void downloadFiles(QString ip);
    void downloadFile(QString ip, int channel, bool previous_download_failed = false);

private Q_SLOTS:
    void downloadFinished(int channel, int exit_code, QProcess::ExitStatus exit_status);

private:
    void initPaths();
    void removeCorruptFiles(const QString& boardFolder);
    void createLinks();
    void createSymLinkToFile(const QString& target, const QString& link);
    QString downloadPath(int channel) const;
    bool acceptDownload(int channel);

    int m_channels;
    QList<QPointer<CommandJob>> m_downloads;
    QString m_historyFolder;
    QList<QString> m_fileNames;
    QString m_webFolder;
    QList<bool> m_downloadRequestedAgain;
    QString m_peerIp;
    QList<int> m_retryCounters;
    bool m_junctionBox;
};
