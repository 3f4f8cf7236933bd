/*
 * Measures the log and raw-data folders and the free space of the file system that holds the log
 * path. It splits the usable space into a reserve for main logging and one for raw data. When
 * deletion is allowed, it removes the oldest log folders and the oldest raw files until each use
 * fits its reserve. reserveSpace runs the full sequence when a device appears, refreshSpaceInfo
 * re-checks against the reserves already set, and both report through sigDiskInfoChanged whether
 * main and raw logging may go on.
 */
#include "diskspacechecker.h"

#include "hardware/storagespaceprovider.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

DiskSpaceChecker::DiskSpaceChecker(const QString& path, bool delete_data_if_full, int free_bytes_min,
                                   QDir::Filters filters, QDir::SortFlags sort_flags, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_delete_data_if_full(delete_data_if_full)
    , m_free_bytes_min(free_bytes_min)
    , m_filters(filters)
    , m_sort_flags(sort_flags)
{
}

QString DiskSpaceChecker::mountPointFor(const QString& board_path)
{
    // Each removable medium is measured on its own file system; the SD card
    // is not the internal disk.
    for (const QString& mount : {QStringLiteral("/media/usb0"), QStringLiteral("/media/sd0")}) {
        // A prefix match, e.g. "/media/usb0/logs" gives "/media/usb0"; any other path counts as
        // the root file system.
        if (board_path.startsWith(mount))
            return mount;
    }
    return QStringLiteral("/");
}

qint64 DiskSpaceChecker::getFolderSize(const QString& path)
{
    // The path is resolved through RootPath before the walk.
    return folderSize(RootPath::resolve(path));
}

// Adds the sizes of all files, hidden and system ones included, then descends into every
// subfolder. A missing folder counts as 0.
qint64 DiskSpaceChecker::folderSize(const QString& resolved_path) const
{
    QDir dir(resolved_path);
    if (!dir.exists())
        return 0;
    qint64 size = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& file : files)
        size += file.size();
    const QStringList folders =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& folder : folders)
        size += folderSize(resolved_path + QDir::separator() + folder);
    return size;
}

bool DiskSpaceChecker::updateDeviceInfo()
{
    m_used_by_logs = static_cast<quint64>(getFolderSize(m_path));
    m_used_by_raw_data = static_cast<quint64>(getFolderSize(m_raw_data_path));
    const StorageSpaceProvider::Space space = StorageSpaceProvider::instance().spaceOf(mountPointFor(m_path));
    if (space.valid && space.ready && space.bytesAvailable >= 0) {
        m_total_free = static_cast<quint64>(space.bytesAvailable);
        // alwaysFreeBytes is kept aside; the result is clamped at 0 so the unsigned subtraction
        // cannot wrap.
        m_usable_free = m_total_free > quint64(alwaysFreeBytes) ? m_total_free - alwaysFreeBytes : 0;
        return true;
    }
    // Both values are zeroed on failure, so no later step works from a stale free space.
    m_total_free = 0;
    m_usable_free = 0;
    return false;
}

bool DiskSpaceChecker::reserveSpaceForMainLogging()
{
    if (!updateDeviceInfo()) {
        disableAllLogging();
        return false;
    }
    // Counts all space logging could use: what the logs already hold, the usable free space, and
    // the raw data, which can be deleted. The total then picks the reserve tier.
    const quint64 space = m_used_by_logs + m_usable_free + m_used_by_raw_data;
    if (space > quint64(largeMainReserveAbove))
        m_main_reserve = largeMainReserve;
    else if (space > quint64(smallMainReserveAbove))
        m_main_reserve = smallMainReserve;
    else
        m_main_reserve = 0;
    qDebug() << "Reserved for main logging: " << m_main_reserve;
    // Returns false when the total is at or below the small threshold, which leaves the reserve at
    // 0.
    return m_main_reserve > 0;
}

bool DiskSpaceChecker::cleanMainLoggingSpace()
{
    if (m_delete_data_if_full) {
        // Each deletion is followed by a new measurement. The loop ends with main logging disabled
        // when nothing but the running folder is left to delete or the space cannot be read. With
        // a reserve of 0 the condition holds even for empty logs.
        while (m_used_by_logs >= m_main_reserve) {
            qDebug() << "To much used for main logging. Used: " << m_used_by_logs << ", Reserved: " << m_main_reserve
                     << ". Delete oldest folder";
            if (!deleteOldestFolder(m_path) || !updateDeviceInfo()) {
                disableMainLogging();
                return false;
            }
        }
    } else if (m_used_by_logs >= m_main_reserve) {
        qDebug() << "!!!cleanMainLoggingSpace: Loop is off and not enough space";
        disableMainLogging();
        return false;
    }
    m_main_logging_possible = true;
    return true;
}

bool DiskSpaceChecker::reserveRawDataSpace()
{
    if (!updateDeviceInfo()) {
        disableAllLogging();
        return false;
    }
    // What main logging may still grow into. For example, with a 10 GB reserve and 4 GB of logs
    // this is 6 GB.
    const quint64 needForMain = m_used_by_logs >= m_main_reserve ? 0 : m_main_reserve - m_used_by_logs;
    const quint64 availableForRaw = m_usable_free + m_used_by_raw_data;
    if (needForMain > 0 && availableForRaw < needForMain) {
        qDebug() << "!!! Not enough space for raw data logging. Usable free space: " << m_usable_free
                 << ", needs for main logging: " << needForMain;
        m_raw_reserve = 0;
        return false;
    }
    // Continuing that example with 20 GB usable free and 5 GB of raw data: 25 minus 6 leaves 19
    // GB, capped at largestRawReserve. A share below smallestRawReserve gives a reserve of 0.
    const quint64 share = availableForRaw - needForMain;
    if (share >= quint64(smallestRawReserve)) {
        m_raw_reserve = qMin(share, quint64(largestRawReserve));
        qDebug() << "Reserved for RawData logging: " << m_raw_reserve;
        return true;
    }
    qDebug() << "!!! Raw data reserved space is to low: " << share;
    m_raw_reserve = 0;
    return false;
}

bool DiskSpaceChecker::cleanRawDataSpace()
{
    // Without deletion, raw data that already fills its reserve stops raw logging.
    if (!m_delete_data_if_full && m_used_by_raw_data >= m_raw_reserve) {
        qDebug() << "!!!cleanRawDataSpace: Loop is off and not enough space";
        disableRawLogging();
        return false;
    }
    // Removes one file per pass through deleteOldestRawFile and re-measures after each one.
    while (m_raw_reserve < m_used_by_raw_data) {
        if (!deleteOldestRawFile() || !updateDeviceInfo()) {
            disableRawLogging();
            return false;
        }
    }
    m_raw_data_logging_possible = true;
    return true;
}

void DiskSpaceChecker::refreshSpaceInfo()
{
    // Keeps the reserves from the last reserveSpace and only re-measures and cleans against them.
    if (m_device_present) {
        if (!updateDeviceInfo() || !cleanMainLoggingSpace())
            disableAllLogging();
        else if (!cleanRawDataSpace())
            disableRawLogging();
    } else {
        disableAllLogging();
    }
    // Emitted on every call, whether or not the state changed.
    emit sigDiskInfoChanged(m_main_logging_possible, m_raw_data_logging_possible);
}

void DiskSpaceChecker::reserveSpace(bool bDevicePresent)
{
    m_device_present = bDevicePresent;
    if (!bDevicePresent) {
        disableAllLogging();
        emit sigDiskInfoChanged(false, false);
        return;
    }
    // Misnamed raw files go first so they are not measured. The main reserve comes before the raw
    // reserve, because the raw share subtracts what main logging still needs. The final refresh
    // emits the result.
    removeRawData_WrongNamedFiles();
    reserveSpaceForMainLogging();
    cleanMainLoggingSpace();
    reserveRawDataSpace();
    cleanRawDataSpace();
    refreshSpaceInfo();
}

void DiskSpaceChecker::removeRawData_WrongNamedFiles()
{
    updateDeviceInfo();
    const QRegularExpression rightName(
        m_raw_file_name_pattern.arg(QStringLiteral(".*"), QStringLiteral("[0-9]{7}"), QStringLiteral(".*")));
    const QString folder = RootPath::resolve(m_raw_data_path);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : files) {
        if (rightName.match(name).hasMatch())
            continue;
        qDebug().noquote() << "!!!! Wrong RawData file name: " + name + ". Delete";
        QFile::remove(folder + QLatin1Char('/') + name);
    }
}

bool DiskSpaceChecker::deleteOldestFolder(const QString& path)
{
    const QString folder = RootPath::resolve(path);
    // Compared as absolute paths, so the running folder is recognised however it was written.
    const QString current = QFileInfo(RootPath::resolve(m_current_logging_path)).absoluteFilePath();
    // The constructor's filters and sort flags decide which entry counts as oldest: the first
    // entry other than the running folder is deleted.
    const QFileInfoList entries = QDir(folder).entryInfoList(m_filters, m_sort_flags);
    for (const QFileInfo& entry : entries) {
        // The running log folder stays: deleting it would drop this run's files at once.
        if (!m_current_logging_path.isEmpty() && entry.absoluteFilePath() == current)
            continue;
        return deleteFolder(entry.absoluteFilePath());
    }
    qDebug() << "nothing to delete";
    return false;
}

bool DiskSpaceChecker::deleteFolder(const QString& path)
{
    qDebug().noquote() << "Deleting folder: " + path;
    return QDir(path).removeRecursively();
}

bool DiskSpaceChecker::deleteOldestFile(const QString& path, const QString& name_filter)
{
    const QString folder = RootPath::resolve(path);
    const QStringList files =
        QDir(folder).entryList({name_filter}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
        return false;
    return QFile::remove(folder + QLatin1Char('/') + files.first());
}

bool DiskSpaceChecker::deleteOldestRawFile()
{
    // Of the two channels, the one whose oldest file has the lower number
    // loses it first, so both keep about the same span of time.
    const QString folder = RootPath::resolve(m_raw_data_path);
    const QStringList filters = {QStringLiteral("EchoData_ch1_n*"), QStringLiteral("EchoData_ch2_n*")};
    QString chosen;
    QString chosenNumber;
    for (const QString& filter : filters) {
        const QStringList files =
            QDir(folder).entryList({filter}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        if (files.isEmpty())
            continue;
        // Both prefixes have the same length, so the ch1 prefix length also finds the ch2 number.
        // Comparing seven-digit strings follows numeric order. For example, ch1 at 0000120 and ch2
        // at 0000098 means the ch2 file is deleted.
        const QString number = files.first().mid(QStringLiteral("EchoData_ch1_n").size(), 7);
        // On equal numbers the strict comparison keeps ch1, the first filter.
        if (chosen.isEmpty() || number < chosenNumber) {
            chosen = filter;
            chosenNumber = number;
        }
    }
    if (chosen.isEmpty()) {
        qDebug() << "nothing to delete";
        return false;
    }
    return deleteOldestFile(m_raw_data_path, chosen);
}

void DiskSpaceChecker::disableAllLogging()
{
    qDebug() << "!!! DISABLE ALL LOGGING";
    m_main_logging_possible = false;
    m_raw_data_logging_possible = false;
}

void DiskSpaceChecker::disableMainLogging()
{
    qDebug() << "!!! DISABLE MAIN LOGGING";
    m_main_logging_possible = false;
}

void DiskSpaceChecker::disableRawLogging()
{
    qDebug() << "!!! DISABLE RAW LOGGING";
    m_raw_data_logging_possible = false;
}

// Emits one value per path, in the same order; a file system that cannot be read gives -1.
void DiskSpaceChecker::calculateAvailableBytes(const QStringList& paths, const QStringList& raw_data_paths)
{
    QList<qint64> available;
    for (int i = 0; i < paths.size(); ++i) {
        const StorageSpaceProvider::Space space = StorageSpaceProvider::instance().spaceOf(mountPointFor(paths.at(i)));
        if (!space.valid || !space.ready) {
            available.append(-1);
            continue;
        }
        const qint64 rawUsed = getFolderSize(raw_data_paths.value(i));
        // For example, with 10 GB free, a 1 GB minimum, a 4 GB raw maximum and 1 GB of raw data in
        // use, the result is 10 - 1 - 3 = 6 GB. The value can go below zero.
        available.append(space.bytesAvailable - m_free_bytes_min - (m_raw_reserve_max - rawUsed));
    }
    emit availableBytesCalculated(available);
}
