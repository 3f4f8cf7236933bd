/*
 * Writes a channel's history points into numbered archive files on the logging device and keeps
 * the next file number in a small file on internal storage. The constructor builds the paths and
 * creates the folders. It then loads and re-saves the stored number before building the file
 * header from it. Each recordToFile call writes one file in a pool job, then advances the number,
 * signals it and saves it. copyShortHistoryFiles copies an existing history file and its short
 * file into the archive and uses up two numbers.
 */
#include "longtermlogger.h"

#include "logging/historyfile.h"
#include "logging/loggingfolder.h"
#include "settings/pooljob.h"
#include "system/rootpath.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QSaveFile>

LongTermLogger::LongTermLogger(unsigned int channel, bool loggingPossible, const QString& devicePath, bool recordingOn,
                               const QString& internalPath, QObject* parent)
    : QObject(parent)
    , m_loggingPossible(loggingPossible)
    , m_recordingOn(recordingOn)
    , m_devicePath(devicePath)
    , m_channelFolderName(QStringLiteral("/Ch") + QString::number(channel))
    , m_channel(channel)
{
    // Registration lets a point list pass through queued signal-slot connections to recordToFile.
    qRegisterMetaType<QList<BasicHistoryPoint>>("QList<BasicHistoryPoint>");
    initPaths(internalPath);
    // Load must come before save. With a missing or unreadable number file, m_newestNumber stays 0
    // and that 0 is written, so the file exists from then on.
    loadNewestOrdinalNumber();
    saveNewestOrdinalNumber();
    qDebug() << "ch: " << m_channel << "   ordinal Num: " << m_newestNumber;
    m_header = HistoryFileHeader(m_channel, m_newestNumber);
}

void LongTermLogger::initPaths(const QString& internalPath)
{
    updatePaths();
    createInternalHistoryPath(internalPath);
    // The internal folder is always created; the device folders only when logging is possible.
    if (m_loggingPossible)
        createFullPath();
}

void LongTermLogger::updatePaths()
{
    // Example: channel 2 on device path "<device>" gives "<device>/TKA_Long_Term_History/Ch2" and
    // the prefix "<device>/TKA_Long_Term_History/Ch2/TKA_History".
    m_fullFolder = m_devicePath + m_archiveFolderName + m_channelFolderName;
    m_filePrefix = m_fullFolder + QLatin1Char('/') + m_baseName;
}

void LongTermLogger::createFullPath()
{
    // The archive folder is created in its own call so that it gets the folder permissions too,
    // not only the channel folder inside it.
    LoggingFolder::create(RootPath::resolve(m_devicePath + m_archiveFolderName));
    LoggingFolder::create(RootPath::resolve(m_fullFolder));
}

void LongTermLogger::createInternalHistoryPath(const QString& internalPath)
{
    LoggingFolder::create(RootPath::resolve(internalPath + m_archiveFolderName));
    m_numberFilePath = internalPath + m_archiveFolderName + QStringLiteral("/Newest_File_Number_Ch")
        + QString::number(m_channel);
}

void LongTermLogger::loadNewestOrdinalNumber()
{
    QFile file(RootPath::resolve(m_numberFilePath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&file);
    quint32 number = 0;
    stream >> number;
    // A short or damaged file leaves the current number in place.
    if (stream.status() == QDataStream::Ok)
        m_newestNumber = number;
}

void LongTermLogger::saveNewestOrdinalNumber()
{
    // QSaveFile writes to a temporary file and replaces the old file only on commit, so an
    // interrupted save leaves the previous number.
    QSaveFile file(RootPath::resolve(m_numberFilePath));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream stream(&file);
    stream << quint32(m_newestNumber);
    file.commit();
}

// The unnamed bool is ignored. A device change only rebuilds the paths and folders; the ordinal
// number and header carry on.
void LongTermLogger::setDevice(bool logging_possible, bool, QString dev_path)
{
    qDebug() << "setDevice: " << logging_possible << ", path: " << dev_path;
    m_loggingPossible = logging_possible;
    m_devicePath = dev_path;
    updatePaths();
    if (m_loggingPossible)
        createFullPath();
    qDebug() << "LongTermLogger, full dir path: " << m_fullFolder;
}

void LongTermLogger::setRecordingOn(bool recording_on)
{
    m_recordingOn = recording_on;
    qDebug() << "recordingOn: " << recording_on;
}

void LongTermLogger::recordToFile(QList<BasicHistoryPoint> points)
{
    // Points that arrive while logging is impossible or recording is off are dropped and use no
    // number.
    if (!m_loggingPossible || !m_recordingOn)
        return;
    // An empty list still writes a file, with invalid start and end times in its header.
    if (points.isEmpty())
        m_header.setUtcDateTimes(QDateTime(), QDateTime());
    else
        m_header.setUtcDateTimes(points.first().dateTime.toUTC(), points.last().dateTime.toUTC());
    const QString path = m_filePrefix + m_header.fileNameAddition();
    // The job captures the resolved path, a copy of the header and the points by value, so it does
    // not touch the logger, whose header changes right after.
    PoolJob::start([resolved = RootPath::resolve(path), header = m_header, points] {
        QFile file(resolved);
        if (!file.open(QIODevice::WriteOnly)) {
            qDebug() << "Can't open file for writing!";
            return;
        }
        HistoryFile::write(file, header, points);
        file.flush();
    });
    qDebug() << "recordToFile: " << path;
    // The number advances once the job is queued, whether or not the write succeeds later.
    m_header.incrementOrdinalNumber();
    m_newestNumber = m_header.ordinalNumber();
    emit newOrdinalNumber(m_newestNumber);
    saveNewestOrdinalNumber();
}

QString LongTermLogger::getFileNameAddition(const QString& path)
{
    QFile file(RootPath::resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QDataStream stream(&file);
    HistoryFileHeader header;
    stream >> header;
    // The copy never takes a number below the next free one. An unreadable file gives an empty
    // addition.
    if (header.ordinalNumber() < m_newestNumber)
        header.setOrdinalNumber(static_cast<int>(m_newestNumber));
    return header.fileNameAddition();
}

void LongTermLogger::copyShortHistoryFiles(const QString& historyFilePath)
{
    qDebug() << "1 copyShortHistoryFiles: " << historyFilePath;
    if (historyFilePath.isEmpty() || !m_loggingPossible)
        return;
    if (QFile::exists(RootPath::resolve(historyFilePath))) {
        const QString shortPath = historyFilePath + QStringLiteral("_short");
        const QString name1 = m_filePrefix + getFileNameAddition(historyFilePath) + QStringLiteral("_OL");
        // The increment between the two getFileNameAddition calls gives the short file a later
        // number than the history file. Each increment happens whether or not the copy succeeds.
        ++m_newestNumber;
        const QString name2 = m_filePrefix + getFileNameAddition(shortPath) + QStringLiteral("_OL");
        ++m_newestNumber;
        qDebug() << "2 copyShortHistoryFiles: " << m_filePrefix;
        qDebug() << "3 copyShortHistoryFiles: " << name1 << name2;
        if (QFile::copy(RootPath::resolve(historyFilePath), RootPath::resolve(name1)))
            qDebug() << "12h file ch: " << m_channel;
        if (QFile::copy(RootPath::resolve(shortPath), RootPath::resolve(name2)))
            qDebug() << "10min file ch: " << m_channel;
    }
    // The header takes the advanced number so that the next archive file comes after the copies.
    // This also runs when the history file is missing.
    m_header.setOrdinalNumber(static_cast<int>(m_newestNumber));
    saveNewestOrdinalNumber();
}
