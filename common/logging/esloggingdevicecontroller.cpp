/*
 * Decides where the logging files go and whether they may be written. The constructor starts a
 * DiskSpaceChecker on a worker thread of its own. Every later request reaches the checker through
 * callChecker, which posts a lambda to that thread carrying paths already computed on this one.
 * The checker answers through queued signals. diskInfoChanged settles the two logging flags,
 * drives the status LED and emits deviceInfoChanged; availableBytesCalculatedSlot handles the byte
 * counts. On junction box software the constructor also loads, increments and saves the ordinal
 * number that names this run's log folder, and rechecks disk space whenever a device appears or
 * disappears and on a timer.
 */
#include "esloggingdevicecontroller.h"

#include "diskspacechecker.h"
#include "hardware/esstoragedevicecontroller.h"
#include "hardware/gpio.h"
#include "loggingfolder.h"
#include "settings/applicationdatetime.h"
#include "settings/crossthreadcall.h"
#include "settings/damagedfile.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

ESLoggingDeviceController::ESLoggingDeviceController(ESStorageDeviceController* storage, enum_LogToDevice device,
                                                     enum_LoggingMode mode, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_logging_device(device)
    , m_logging_mode(mode)
{
    registerMetaTypes();
    m_blink_timer = new QTimer(this);
    m_blink_timer->setInterval(blinkIntervalMs);
    connect(m_blink_timer, &QTimer::timeout, this, &ESLoggingDeviceController::changeStatusLed);
    // The checker must exist before startJunctionBoxDuties runs, because incrementOrdinalNumber
    // posts to it and callChecker silently drops calls while m_checker is null.
    createChecker();
    // Stays zero until loaded, so when there is no ordinal file the first increment numbers the
    // folder 1.
    m_ordinal_number = 0;
    if (SystemInformation::instance().isSoftwareJB())
        startJunctionBoxDuties();
}

ESLoggingDeviceController::~ESLoggingDeviceController()
{
    // The worker is a child of this object and must stop before it is destroyed along with it. Its
    // finished signal is also what hands the checker to deleteLater.
    m_worker->quit();
    m_worker->wait();
}

void ESLoggingDeviceController::registerMetaTypes()
{
    // Registered by name so these types can cross the queued connections to and from the checker's
    // thread.
    qRegisterMetaType<QList<qint64>>("QList<qint64>");
    qRegisterMetaType<enum_LogToDevice>("enum_LogToDevice");
    qRegisterMetaType<QMap<enum_LogToDevice, qint64>>("QMap<enum_LogToDevice,qint64>");
}

void ESLoggingDeviceController::createChecker()
{
    m_worker = new QThread(this);
    m_checker = new DiskSpaceChecker(getCurrentTopLoggingPath(), m_logging_mode == LoggingMode_Loop, 0,
                                     QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    m_checker->setRawDataPath(getCurrentRawDataPath());
    m_checker->setRawDataReservedBytesMax(0);
    // The checker has no parent, which moveToThread requires. It is moved before the thread starts
    // and is reached only through queued calls from then on.
    m_checker->moveToThread(m_worker);
    m_worker->start(QThread::InheritPriority);
    connect(m_checker, &DiskSpaceChecker::sigDiskInfoChanged, this, &ESLoggingDeviceController::diskInfoChanged,
            Qt::QueuedConnection);
    connect(m_worker, &QThread::finished, m_checker, &QObject::deleteLater);
    connect(m_checker, &DiskSpaceChecker::availableBytesCalculated, this,
            &ESLoggingDeviceController::availableBytesCalculatedSlot, Qt::QueuedConnection);
}

void ESLoggingDeviceController::startJunctionBoxDuties()
{
    loadCurrentOrdinalNumber();
    createOrdinalNumFilePath();
    incrementOrdinalNumber();
    connect(m_storage, &ESStorageDeviceController::esDevicePresenceChanged, this,
            [this](enum_LogToDevice, bool) { checkDiskSpaceAvailability(); });
    auto* recheck = new QTimer(this);
    recheck->setInterval(recheckIntervalMs);
    connect(recheck, &QTimer::timeout, this, &ESLoggingDeviceController::recheckAvailableDiskSpace);
    recheck->start();
}

void ESLoggingDeviceController::callChecker(const std::function<void(DiskSpaceChecker*)>& call)
{
    // The pointer and the call are captured by value, so the posted lambda does not touch this
    // object on the checker's thread.
    DiskSpaceChecker* checker = m_checker;
    if (checker)
        CrossThreadCall::post(checker, [checker, call] { call(checker); });
}

QString ESLoggingDeviceController::getInternalStoragePath() const
{
    return m_storage->getInternalStoragePath();
}

QString ESLoggingDeviceController::getCurrentDevicePath() const
{
    return m_storage->getEsDevicePath(m_logging_device);
}

QString ESLoggingDeviceController::getCurrentTopLoggingPath() const
{
    return getCurrentDevicePath() + m_logs_folder;
}

QString ESLoggingDeviceController::getCurrentLoggingPath() const
{
    return getCurrentTopLoggingPath() + m_current_subfolder;
}

QString ESLoggingDeviceController::getCurrentRawDataPath() const
{
    return getCurrentDevicePath() + m_raw_data_folder;
}

bool ESLoggingDeviceController::isCurrentDevicePresent() const
{
    return m_storage->isEsDevicePresent(m_logging_device);
}

QString ESLoggingDeviceController::ordinalFilePath() const
{
    return m_ordinal_folder + QLatin1Char('/') + m_ordinal_file_name;
}

void ESLoggingDeviceController::setLoggingDevice(enum_LogToDevice device)
{
    m_logging_device = device;
    if (!SystemInformation::instance().isSoftwareJB())
        return;
    // The paths are built here, where m_storage and the folder members are read, and are handed
    // over as copies. Without junction box software only the device is recorded.
    const QString top = getCurrentTopLoggingPath();
    const QString raw = getCurrentRawDataPath();
    const QString current = getCurrentLoggingPath();
    callChecker([top, raw, current](DiskSpaceChecker* checker) {
        checker->setPath(top);
        checker->setRawDataPath(raw);
        checker->setCurrentLoggingPath(current);
    });
    checkDiskSpaceAvailability();
}

void ESLoggingDeviceController::setLoggingMode(enum_LoggingMode mode)
{
    if (mode == m_logging_mode)
        return;
    m_logging_mode = mode;
    const bool loop = mode == LoggingMode_Loop;
    callChecker([loop](DiskSpaceChecker* checker) { checker->setDeleteDataIfFull(loop); });
    recheckAvailableDiskSpace();
}

void ESLoggingDeviceController::checkDiskSpaceAvailability()
{
    const bool present = isCurrentDevicePresent();
    callChecker([present](DiskSpaceChecker* checker) { checker->reserveSpace(present); });
}

void ESLoggingDeviceController::recheckAvailableDiskSpace()
{
    callChecker([](DiskSpaceChecker* checker) { checker->refreshSpaceInfo(); });
}

void ESLoggingDeviceController::updateSubfolderName()
{
    // The number is zero-padded to at least five digits: ordinal 42 gives "/Log_n00042" followed
    // by getDateTimeText(). Ordinal 123456 keeps all six digits, because the width is only a
    // minimum.
    m_current_subfolder = QStringLiteral("/Log_n") + QStringLiteral("%1").arg(m_ordinal_number, 5, 10, QLatin1Char('0'))
                          + getDateTimeText();
    qDebug().noquote() << "New logging subfolder: " + m_current_subfolder;
    const QString current = getCurrentLoggingPath();
    callChecker([current](DiskSpaceChecker* checker) { checker->setCurrentLoggingPath(current); });
}

QString ESLoggingDeviceController::getDateTimeText() const
{
    // The English locale keeps the month names the same whatever the system locale is. Without a
    // valid UTC date the name ends in "_utcNA" instead.
    if (!ApplicationDateTime::isJbUtcDateValid())
        return QStringLiteral("_utcNA");
    return QStringLiteral("_utc")
           + QLocale(QLocale::English).toString(ApplicationDateTime::currentDateTimeUtc(),
                                                QStringLiteral("yyyy_MMM_dd-hh_mm_ss"));
}

void ESLoggingDeviceController::loadCurrentOrdinalNumber()
{
    const QString path = RootPath::resolve(ordinalFilePath());
    // A missing file keeps the current number. A directory or an unreadable file is set aside, and
    // the count starts again from 1 after the increment.
    if (!QFileInfo::exists(path))
        return;
    const QString used = QStringLiteral("the log folders are numbered from 1 again");
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        DamagedFile::setAside(path, QStringLiteral("cannot be read"), used);
        return;
    }
    // One 32-bit number and nothing else; one log folder a start and a day
    // never comes near the upper bound.
    const QByteArray bytes = file.read(kOrdinalFileSize + 1);
    file.close();
    QDataStream stream(bytes);
    qint32 number = -1;
    stream >> number;
    // One byte more than expected is read so that a longer file can be detected. A 5-byte or a
    // 3-byte file fails the size test, and so does a value outside 0 to kHighestOrdinalNumber.
    // QDataStream reads the number big-endian by default.
    if (bytes.size() != kOrdinalFileSize || number < 0 || number > kHighestOrdinalNumber) {
        DamagedFile::setAside(path, QStringLiteral("holds no log folder number (%1 bytes)").arg(bytes.size()), used);
        return;
    }
    m_ordinal_number = number;
}

void ESLoggingDeviceController::saveCurrentOrdinalNumber() const
{
    // QSaveFile replaces the old number only on commit. If the file cannot be opened or the commit
    // fails, the previous number stays and nothing is reported.
    QSaveFile file(RootPath::resolve(ordinalFilePath()));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream stream(&file);
    stream << qint32(m_ordinal_number);
    file.commit();
}

void ESLoggingDeviceController::createOrdinalNumFilePath()
{
    LoggingFolder::create(RootPath::resolve(m_ordinal_folder));
}

void ESLoggingDeviceController::incrementOrdinalNumber()
{
    ++m_ordinal_number;
    qDebug() << "Logging ordinal number: " << m_ordinal_number;
    // Saved first, so a later start reads this number and moves past it, unless the save failed.
    saveCurrentOrdinalNumber();
    updateSubfolderName();
    recheckAvailableDiskSpace();
}

void ESLoggingDeviceController::changeStatusLed()
{
    if (m_status_led)
        m_status_led->invert();
}

void ESLoggingDeviceController::diskInfoChanged(bool mainLogSpaceAvaiable, bool rawDataSpaceAvaiable)
{
    m_logMainLog_possible = mainLogSpaceAvaiable;
    m_logRawData_possible = rawDataSpaceAvaiable;
    // An absent device overrides whatever the checker reported.
    if (!isCurrentDevicePresent()) {
        m_logMainLog_possible = false;
        m_logRawData_possible = false;
    }
    qDebug() << "Main logging possible: " << m_logMainLog_possible << ", raw data logging possible: "
             << m_logRawData_possible;
    // The internal device keeps the LED set. An external device where main logging is possible
    // resets it. Otherwise the LED blinks, with each 500 ms timeout inverting it. The isActive
    // test stops a running blink from being restarted on every report.
    if (m_logging_device == LogToDevice_Internal) {
        m_blink_timer->stop();
        if (m_status_led)
            m_status_led->set();
    } else if (m_logMainLog_possible) {
        m_blink_timer->stop();
        if (m_status_led)
            m_status_led->reset();
    } else if (!m_blink_timer->isActive()) {
        m_blink_timer->start();
    }
    emit deviceInfoChanged(m_logMainLog_possible, m_logRawData_possible, getCurrentLoggingPath());
}

void ESLoggingDeviceController::availableBytesCalculatedSlot(QList<qint64> bytes_list)
{
    // Each byte count is paired with m_request_devices by index, so a list of a different length
    // is dropped rather than assigned to the wrong devices.
    if (bytes_list.size() != m_request_devices.size())
        return;
    QMap<enum_LogToDevice, qint64> available;
    for (int i = 0; i < bytes_list.size(); ++i)
        available.insert(m_request_devices.at(i), bytes_list.at(i));
    emit availableBytesCalculatedSig(available);
}
