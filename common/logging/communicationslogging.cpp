/*
 * Holds one process-wide instance, created by init and ended by destroy, that owns three loggers:
 * received sentences, sent sentences and input errors. Each logger is pointed at its own folder
 * under the top folder of the selected storage device, and the setup's switches are wired to the
 * loggers. A one-minute timer writes the logs; while the device is absent nothing is written. A
 * device change from the setup, or a presence change of the current device, runs setLoggingDevice
 * again, which creates the folders and points the loggers at them.
 */
#include "communicationslogging.h"

#include "hardware/esstoragedevicecontroller.h"
#include "inputerrorlogger.h"
#include "messagelogger.h"
#include "settings/commsloggingsetup.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDir>
#include <QTimer>

// Stays null until init is called and again after destroy.
CommunicationsLogging* CommunicationsLogging::m_instance = nullptr;

namespace {
// The setting's switches are "ON;off": 0 is on.
bool isOn(int value)
{
    return value == 0;
}

// Every switch of a port row: the same four signals for Serial_1 .. UDP.
template <typename Setup>
void connectPortSwitches(Setup* setup, MessageLogger* logger)
{
    // Each lambda passes the setting value through isOn, so 0 turns logging on for that port and
    // any other value turns it off.
    QObject::connect(setup, &Setup::Nmea1Changed, logger, [logger](int v) { logger->setPortLogging(Serial_1, isOn(v)); });
    QObject::connect(setup, &Setup::Nmea2Changed, logger, [logger](int v) { logger->setPortLogging(Serial_2, isOn(v)); });
    QObject::connect(setup, &Setup::Nmea3Changed, logger, [logger](int v) { logger->setPortLogging(Serial_3, isOn(v)); });
    QObject::connect(setup, &Setup::NmeaUdpChanged, logger, [logger](int v) { logger->setPortLogging(UDP, isOn(v)); });
}
}

void CommunicationsLogging::init(CommsLoggingSetup* setup, ESStorageDeviceController* storage, bool internal_only)
{
    // A second call is ignored, even when it has other arguments.
    if (!m_instance)
        m_instance = new CommunicationsLogging(setup, storage, internal_only);
}

QString CommunicationsLogging::topFolder()
{
    return SystemInformation::instance().isSoftwareJB() ? QStringLiteral("/Communication_Logs/")
                                                        : QStringLiteral("/Communication_Logs/Display/");
}

CommunicationsLogging* CommunicationsLogging::instance()
{
    return m_instance;
}

void CommunicationsLogging::destroy()
{
    delete m_instance;
    m_instance = nullptr;
}

CommunicationsLogging::CommunicationsLogging(CommsLoggingSetup* setup, ESStorageDeviceController* storage,
                                             bool internal_only, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_storage(storage)
    , m_internal_only(internal_only)
{
    // With internal_only the setting is not consulted at all; otherwise its integer is cast
    // straight to the enum.
    m_logging_device = internal_only ? LogToDevice_Internal
                                     : static_cast<enum_LogToDevice>(setup->getCommonLoggingSetup()->getLogToDevice());
    // The loggers must exist before setLoggingDevice runs, because it calls setDirPath on them.
    initLoggers();
    setLoggingDevice(m_logging_device);
    createConnections();
    m_write_counter = 0;
    m_write_timer = new QTimer(this);
    m_write_timer->setInterval(writeIntervalMs);
    connect(m_write_timer, &QTimer::timeout, this, &CommunicationsLogging::writeLogsToFiles);
    m_write_timer->start();
}

CommunicationsLogging::~CommunicationsLogging()
{
    // Writes all files whatever changed (when the device is present), so records still in memory
    // reach the disk. m_instance is cleared only when this object is the singleton, so an instance
    // built directly does not touch it.
    flushLogsToFiles();
    if (m_instance == this)
        m_instance = nullptr;
}

bool CommunicationsLogging::isDevicePresent() const
{
    return m_storage->isEsDevicePresent(m_logging_device);
}

QString CommunicationsLogging::folderPath(const QString& folder_name) const
{
    if (!isDevicePresent())
        return QString();
    // The device path plus the top folder is resolved, then the folder name is appended, e.g. the
    // device path + "/Communication_Logs/Display/" resolved, then "Input_Messages/".
    return RootPath::resolve(m_storage->getEsDevicePath(m_logging_device) + m_top_folder) + folder_name;
}

void CommunicationsLogging::initLoggers()
{
    // With no device present at start, each logger gets an empty folder; setLoggingDevice sets the
    // real one once the device is there.
    m_input_logger = new MessageLogger(folderPath(m_input_folder), maximumRecordCount, this);
    m_output_logger = new MessageLogger(folderPath(m_output_folder), maximumRecordCount, this);
    m_error_logger = new InputErrorLogger(folderPath(m_error_folder), maximumRecordCount, this);
}

void CommunicationsLogging::setLoggingDevice(enum_LogToDevice device)
{
    m_logging_device = device;
    // For an absent device only the choice is stored; the loggers keep their previous folders.
    if (!isDevicePresent())
        return;
    // mkpath also creates any missing parent folders.
    for (const QString& folder : {m_input_folder, m_output_folder, m_error_folder})
        QDir().mkpath(folderPath(folder));
    m_input_logger->setDirPath(folderPath(m_input_folder));
    m_output_logger->setDirPath(folderPath(m_output_folder));
    m_error_logger->setDirPath(folderPath(m_error_folder));
}

void CommunicationsLogging::writeLogsToFiles()
{
    if (!isDevicePresent()) {
        // The count restarts, so the first full flush after the device returns comes eleven passes
        // later.
        m_write_counter = 0;
        return;
    }
    ++m_write_counter;
    // For example, on internal storage passes 1 to 10 write only changed logs, and pass 11
    // rewrites every file and resets the count. Each file is therefore rewritten at least every
    // eleven minutes. On USB the count only grows and no full flush happens here.
    if (m_logging_device != LogToDevice_USB && m_write_counter > 10) {
        m_write_counter = 0;
        flushLogsToFiles();
        return;
    }
    m_input_logger->writeToFiles();
    m_output_logger->writeToFiles();
    m_error_logger->writeToFiles();
}

void CommunicationsLogging::flushLogsToFiles()
{
    if (!isDevicePresent())
        return;
    m_input_logger->flushToFiles();
    m_output_logger->flushToFiles();
    m_error_logger->flushToFiles();
}

void CommunicationsLogging::createConnections()
{
    connectPortSwitches(m_setup->getInputLoggingSetup(), m_input_logger);
    connectPortSwitches(m_setup->getOutputLoggingSetup(), m_output_logger);
    CommsErrorLoggingSetup* errors = m_setup->getErrorLoggingSetup();
    connectPortSwitches(errors, m_error_logger);
    InputErrorLogger* errorLogger = m_error_logger;
    connect(errors, &CommsErrorLoggingSetup::UdpNmeaDatagramChanged, errorLogger,
            [errorLogger](int v) { errorLogger->setUdpNmeaDatagramLogging(isOn(v)); });
    connect(errors, &CommsErrorLoggingSetup::UdpBinaryDatagramChanged, errorLogger,
            [errorLogger](int v) { errorLogger->setUdpBinaryDatagramLogging(isOn(v)); });
    // With internal_only the device is fixed, so neither the device setting nor presence changes
    // are connected.
    if (m_internal_only)
        return;
    connect(m_setup->getCommonLoggingSetup(), &CommsLoggingCommonSetup::LogToDeviceChanged, this,
            [this](int v) { setLoggingDevice(static_cast<enum_LogToDevice>(v)); });
    connect(m_storage, &ESStorageDeviceController::esDevicePresenceChanged, this,
            [this](enum_LogToDevice device, bool) {
                // Presence changes of other devices are ignored. The reported presence itself is
                // not used, because setLoggingDevice checks presence again.
                if (device == m_logging_device)
                    setLoggingDevice(device);
            });
}
