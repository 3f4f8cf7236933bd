/*
 * Keeps each channel's history file in the history folder and fetches a peer's copy of it over
 * HTTP with wget. downloadFile checks the address and stores it as the one peer address shared by
 * all channels. It then starts a job, marks a repeat request for a running job, or leaves the work
 * to a waiting retry timer. When a job ends, downloadFinished restarts it if a newer file was
 * announced meanwhile; otherwise acceptDownload checks the header and renames the ".download" file
 * over the channel file. A failure arms the channel's single-shot retry timer with a doubling
 * pause. On the display, init and setTimeReceived publish the files as symbolic links in the web
 * folder.
 */
#include "historyfilecontroller.h"

#include "logging/historyfile.h"
#include "logging/loggingfolder.h"
#include "settings/networkaddresstext.h"
#include "system/commandjob.h"
#include "system/commandrunner.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {
// Appended after a dot to a channel file path while a download runs; removeCorruptFiles tells the
// display's own leftovers apart by this suffix.
const QString kDownloadSuffix = QStringLiteral("download");
// Limit handed to CommandRunner for each wget run; a run that reaches it reports timedOut and is
// then treated as a crash exit, so it is retried.
const int kDownloadLimitMs = 60000;
}

HistoryFileController::HistoryFileController(int channels, QObject* parent)
    : QObject(parent)
    , m_channels(channels)
    , m_junctionBox(SystemInformation::instance().isSoftwareJB())
{
    // Every per-channel list gets one slot per channel here, and each is indexed by channel
    // number, so they must all stay m_channels long.
    for (int i = 0; i < m_channels; ++i) {
        m_retryCounters.append(0);
        m_downloads.append(nullptr);
        m_downloadRequestedAgain.append(false);
        auto* retry = new QTimer(this);
        retry->setSingleShot(true);
        // Passing true lets downloadFile go past the check that drops requests while this timer is
        // active; the retry uses the peer address stored last, not necessarily the one that
        // failed.
        connect(retry, &QTimer::timeout, this, [this, i] { downloadFile(m_peerIp, i, true); });
        m_retryTimers.append(retry);
    }
    // initPaths must run first, since removeCorruptFiles reads m_historyFolder.
    initPaths();
    removeCorruptFiles(m_historyFolder);
}

void HistoryFileController::initPaths()
{
    m_historyFolder = QStringLiteral("/opt/History");
    LoggingFolder::create(RootPath::resolve(m_historyFolder));
    m_webFolder = QStringLiteral("/var/www/");
    // A channel's number is its position in this list; with one channel only Ch1 exists.
    m_fileNames = {QStringLiteral("TKA_History_Ch1")};
    if (m_channels > 1)
        m_fileNames.append(QStringLiteral("TKA_History_Ch2"));
}

QString HistoryFileController::getFilePath(int channel) const
{
    return m_historyFolder + QLatin1Char('/') + m_fileNames.value(channel);
}

void HistoryFileController::removeCorruptFiles(const QString& boardFolder)
{
    // The junction box owns the folder and removes every leftover of an
    // interrupted save; the display removes only its own download leftovers,
    // never a save the junction box is writing.
    const QFileInfoList files = QDir(RootPath::resolve(boardFolder)).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QString suffix = file.completeSuffix();
        // completeSuffix is everything after the first dot, so "TKA_History_Ch1.download" gives
        // "download", while the live files have no dot and are always kept.
        if (suffix.isEmpty() || (!m_junctionBox && suffix != kDownloadSuffix))
            continue;
        QFile::remove(file.absoluteFilePath());
    }
}

void HistoryFileController::init()
{
    if (!m_junctionBox)
        createLinks();
}

// Rebuilds the same links as init; createSymLinkToFile replaces existing links, so the second call
// only renews them.
void HistoryFileController::setTimeReceived()
{
    if (!m_junctionBox)
        createLinks();
}

void HistoryFileController::createLinks()
{
    for (int i = 0; i < m_fileNames.size(); ++i)
        createSymLinkToFile(RootPath::resolve(getFilePath(i)), RootPath::resolve(m_webFolder + m_fileNames.at(i)));
}

void HistoryFileController::createSymLinkToFile(const QString& target, const QString& link)
{
    // A missing target is created empty so the link does not point at nothing; the QFile closes
    // when it leaves scope. If it cannot be created, no link is made.
    if (!QFileInfo::exists(target)) {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            qDebug() << "Can not open file!";
            return;
        }
    }
    qDebug() << "ABS FILE PATH: " << target;
    // Replaces an older link of the same name, as "ln -sf" would.
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
        QFile::remove(link);
    if (!QFile::link(target, link))
        qDebug() << "Can not link history file:" << link;
    // Owner and group may read and write, others only read; applied even when linking failed.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::WriteGroup | QFileDevice::ReadOther);
}

QString HistoryFileController::downloadPath(int channel) const
{
    // The temporary file sits beside the channel file, e.g.
    // "/opt/History/TKA_History_Ch1.download" after RootPath resolution, so the rename in
    // acceptDownload stays inside one folder.
    return RootPath::resolve(getFilePath(channel)) + QLatin1Char('.') + kDownloadSuffix;
}

void HistoryFileController::downloadFiles(QString ip)
{
    for (int i = 0; i < m_channels; ++i)
        downloadFile(ip, i, false);
}

void HistoryFileController::setRetryDelays(int firstMs, int longestMs)
{
    m_firstRetryDelayMs = firstMs;
    m_longestRetryDelayMs = longestMs;
}

void HistoryFileController::downloadFile(QString ip, int channel, bool previous_download_failed)
{
    // Out-of-range channels are ignored so the per-channel lists are never indexed past their
    // ends.
    if (channel < 0 || channel >= m_channels)
        return;
    // The address comes from the peer: only an exact IPv4 address reaches wget.
    if (!NetworkAddressText::isIpAddress(ip)) {
        qDebug().noquote() << "History download refused, not an IP address: " + ip;
        return;
    }
    // Stored before the busy checks, so a later re-request or retry uses the newest address.
    m_peerIp = ip;
    // Running until its end is handled here, not only until its process ends.
    if (m_downloads.at(channel)) {
        // The running job is left alone; downloadFinished sees this flag and, if that job
        // succeeded, discards its file and fetches again.
        m_downloadRequestedAgain[channel] = true;
        return;
    }
    QTimer* retry = m_retryTimers.at(channel);
    if (retry->isActive() && !previous_download_failed)
        return;
    // Stopped so that an explicit retry call does not leave the timer to fire once more.
    retry->stop();
    m_downloadRequestedAgain[channel] = false;
    startDownload(channel);
}

void HistoryFileController::startDownload(int channel)
{
    const QString target = downloadPath(channel);
    QFile::remove(target);
    const QStringList arguments{QStringLiteral("-T10"), QStringLiteral("-O"), target,
                                QStringLiteral("http://") + m_peerIp + QLatin1Char('/') + m_fileNames.at(channel)};
    qDebug().noquote() << "CMD: wget " + arguments.join(QLatin1Char(' '));
    CommandJob* job = CommandRunner::instance().start(QStringLiteral("wget"), arguments, kDownloadLimitMs);
    m_downloads[channel] = job;
    connect(job, &CommandJob::finished, this, [this, channel](const CommandRunner::Result& result) {
        // Cleared before downloadFinished runs, so a downloadFile call made from there sees the
        // channel as free.
        m_downloads[channel] = nullptr;
        // A job that never started, timed out or has a negative exit code is mapped to CrashExit,
        // which downloadFinished retries.
        const bool normal = result.started && !result.timedOut && result.exitCode >= 0;
        downloadFinished(channel, result.exitCode, normal ? QProcess::NormalExit : QProcess::CrashExit);
    });
}

bool HistoryFileController::acceptDownload(int channel)
{
    const QString downloaded = downloadPath(channel);
    HistoryFile::Contents contents;
    // A file that cannot be loaded or whose token or version differs is deleted and counts as a
    // failed download.
    if (!HistoryFile::load(downloaded, contents) || contents.error != HistoryFileHeader_NoError) {
        qDebug().noquote() << "Downloaded history file refused: "
                + HistoryFileHeader::errorString(contents.error);
        QFile::remove(downloaded);
        return false;
    }
    // rename() replaces the old file in one step: readers see the old or the new one.
    const QByteArray from = QFile::encodeName(downloaded);
    const QByteArray to = QFile::encodeName(RootPath::resolve(getFilePath(channel)));
    if (std::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(downloaded);
        return false;
    }
    return true;
}

void HistoryFileController::downloadFinished(int channel, int exit_code, QProcess::ExitStatus exit_status)
{
    // Only a normal exit with code 0 counts; any other wget exit code goes to the retry path.
    const bool complete = exit_status == QProcess::NormalExit && exit_code == 0;
    // A complete download overtaken by a newer announcement is thrown away and fetched again at
    // once, without counting as a failure.
    if (complete && m_downloadRequestedAgain.value(channel)) {
        qDebug() << "DOWNLOAD FINISHED... EXIT CODE: " << exit_code;
        QFile::remove(downloadPath(channel));
        downloadFile(m_peerIp, channel, false);
        return;
    }
    if (complete && acceptDownload(channel)) {
        downloadSucceeded(channel);
        emit newFileAvailable(channel);
        return;
    }
    // Also removes what a failed wget left behind; acceptDownload has already removed its own
    // rejects.
    QFile::remove(downloadPath(channel));
    scheduleRetry(channel, exit_code);
}

void HistoryFileController::downloadSucceeded(int channel)
{
    qDebug() << "DOWNLOAD FINISHED... EXIT CODE: " << 0;
    if (m_retryCounters.at(channel) > 0)
        qDebug() << "History file downloaded after" << m_retryCounters.at(channel) << "failed attempts";
    m_retryCounters[channel] = 0;
}

void HistoryFileController::scheduleRetry(int channel, int exit_code)
{
    // The retry fetches the newest file, whatever was announced meanwhile.
    m_downloadRequestedAgain[channel] = false;
    // Only downloadSucceeded sets the counter back to 0, so it counts failures in a row.
    const int failures = ++m_retryCounters[channel];
    // Said once per run of failures; the retries go on without a word.
    if (failures == 1) {
        qDebug() << "DOWNLOAD FINISHED... EXIT CODE: " << exit_code;
        qDebug() << "History file not downloaded. Wget returned with an error code: " << exit_code
                 << "; tried again after a growing pause until it succeeds";
    }
    m_retryTimers.at(channel)->start(retryDelayMs(failures));
}

int HistoryFileController::retryDelayMs(int failures) const
{
    // With the defaults 2000 and 120000: failure 1 waits 2000 ms, 2 waits 4000, 6 waits 64000, and
    // 7 doubles to 128000, capped to 120000. qint64 keeps the doubling from overflowing.
    qint64 delay = m_firstRetryDelayMs;
    for (int i = 1; i < failures && delay < m_longestRetryDelayMs; ++i)
        delay *= 2;
    return int(qMin<qint64>(delay, m_longestRetryDelayMs));
}
