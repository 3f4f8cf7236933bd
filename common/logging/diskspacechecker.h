#pragma once

#include "logging/echosounderdatalogger.h"

#include <QDir>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Keeps the logging device from filling up: shares the free space of the
// device between the main logs ("Logs": PDF copies, long-term history) and
// the raw echo data, and per logging mode deletes the oldest data until each
// share fits (Loop) or switches that kind of logging off (Stop). Lives on a
// worker thread; every entry point is a slot reached by a queued call.
// Paths are board paths (resolved under ES_ROOT here).
class DiskSpaceChecker : public QObject
{
    Q_OBJECT
public:
    DiskSpaceChecker(const QString& path, bool delete_data_if_full, int free_bytes_min, QDir::Filters filters,
                     QDir::SortFlags sort_flags, QObject* parent = nullptr);

    static const qint64 alwaysFreeBytes = 30000000;
    static const qint64 largeMainReserve = 40000000;
    static const qint64 smallMainReserve = 20000000;
    static const qint64 largeMainReserveAbove = 1000000000;
    static const qint64 smallMainReserveAbove = 20000000;
    static const qint64 smallestRawReserve = 10000000;
    static const qint64 largestRawReserve = 4000000000LL;

    bool isMainLoggingPossible() const { return m_main_logging_possible; }
    bool isRawDataLoggingPossible() const { return m_raw_data_logging_possible; }
    quint64 mainReserve() const { return m_main_reserve; }
    quint64 rawReserve() const { return m_raw_reserve; }
    quint64 usableFree() const { return m_usable_free; }
    // The board mount point whose free space counts for a path.
    static QString mountPointFor(const QString& board_path);

public Q_SLOTS:
    void setPath(const QString& path) { m_path = path; }
    void setRawDataPath(const QString& path) { m_raw_data_path = path; }
    // The log folder being written now: never deleted to make room.
    void setCurrentLoggingPath(const QString& path) { m_current_logging_path = path; }
    void setDeleteDataIfFull(bool delete_data) { m_delete_data_if_full = delete_data; }
    void setFreeBytesMin(qint64 bytes) { m_free_bytes_min = bytes; }
    void setFilters(QDir::Filters filters) { m_filters = filters; }
    void setSortFlags(QDir::SortFlags sort_flags) { m_sort_flags = sort_flags; }
    void setRawDataReservedBytesMax(qint64 size) { m_raw_reserve_max = size; }
    void reserveSpace(bool bDevicePresent);
    void refreshSpaceInfo();
    qint64 getFolderSize(const QString& path);
    void calculateAvailableBytes(const QStringList& paths, const QStringList& raw_data_paths);

Q_SIGNALS:
    void sigDiskInfoChanged(bool mainLogSpaceAvaiable, bool rawDataSpaceAvaiable);
    void availableBytesCalculated(QList<qint64> disks_space);

private:
    bool updateDeviceInfo();
    bool reserveSpaceForMainLogging();
    bool cleanMainLoggingSpace();
    bool reserveRawDataSpace();
    bool cleanRawDataSpace();
    void removeRawData_WrongNamedFiles();
    bool deleteOldestFolder(const QString& path);
    bool deleteOldestFile(const QString& path, const QString& name_filter);
    bool deleteOldestRawFile();
    bool deleteFolder(const QString& path);
    void disableAllLogging();
    void disableMainLogging();
    void disableRawLogging();
    qint64 folderSize(const QString& resolved_path) const;

    QString m_path;
    bool m_delete_data_if_full;
    qint64 m_free_bytes_min;
    QDir::Filters m_filters;
    QDir::SortFlags m_sort_flags;
    qint64 m_raw_reserve_max = 0;
    QString m_raw_data_path;
    QString m_current_logging_path;
    QString m_raw_file_name_pattern = EchosounderDataLogger::fileNamePattern();
    quint64 m_total_free = 0;
    quint64 m_usable_free = 0;
    quint64 m_used_by_logs = 0;
    quint64 m_used_by_raw_data = 0;
    bool m_raw_data_logging_possible = false;
    bool m_main_logging_possible = false;
    quint64 m_raw_reserve = 0;
    quint64 m_main_reserve = 0;
    bool m_device_present = false;
};
