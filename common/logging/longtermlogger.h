#pragma once

#include "logging/basichistorypoint.h"
#include "logging/historyfileheader.h"

#include <QList>
#include <QObject>
#include <QString>

// Archives a channel's depth history on the logging device: every full day
// of points becomes a new numbered history file under
// "<device>/TKA_Long_Term_History/Ch<n>/", and at start the channel's
// history and short files are copied there. The number of the next archive
// file is kept on the internal storage.
class LongTermLogger : public QObject
{
    Q_OBJECT
public:
    LongTermLogger(unsigned int channel, bool loggingPossible, const QString& devicePath, bool recordingOn,
                   const QString& internalPath, QObject* parent = nullptr);

    void copyShortHistoryFiles(const QString& historyFilePath);
    QString getFileNameAddition(const QString& path);
    void loadNewestOrdinalNumber();
    void saveNewestOrdinalNumber();

    unsigned int newestNumber() const { return m_newestNumber; }
    // Board paths.
    QString fullFolder() const { return m_fullFolder; }
    QString filePrefix() const { return m_filePrefix; }
    QString numberFilePath() const { return m_numberFilePath; }

Q_SIGNALS:
    void newOrdinalNumber(unsigned int num);

public Q_SLOTS:
    void recordToFile(QList<BasicHistoryPoint> points);
    void setDevice(bool logging_possible, bool, QString dev_path);
    void setRecordingOn(bool recording_on);

private:
    void initPaths(const QString& internalPath);
    void updatePaths();
    void createFullPath();
    void createInternalHistoryPath(const QString& internalPath);

    bool m_loggingPossible;
    bool m_recordingOn;
    QString m_devicePath;
    QString m_archiveFolderName = QStringLiteral("/TKA_Long_Term_History");
    QString m_channelFolderName;
    QString m_filePrefix;
    unsigned int m_channel;
    HistoryFileHeader m_header;
    QString m_baseName = QStringLiteral("TKA_History");
    QString m_fullFolder;
    unsigned int m_newestNumber = 0;
    QString m_numberFilePath;
};
