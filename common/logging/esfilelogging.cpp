/*
 * Builds the logging objects, starting with the device controller because the PDF logger and the
 * raw data logger both take it. On a build that is not the junction box software, construction
 * returns right after the PDF logger. The raw data logger runs on a thread of its own that the
 * watchdog watches, receives device changes only as posted calls, and is stopped by the
 * destructor. The available bytes per device reported by the controller are stored and converted
 * into hours using a rate taken from three history settings, and the hours are recomputed whenever
 * one of those settings changes.
 */
#include "esfilelogging.h"

#include "echosounderdatalogger.h"
#include "esloggingdevicecontroller.h"
#include "noiseselftestlogger.h"
#include "pdffilelogger.h"
#include "settings/crossthreadcall.h"
#include "settings/eshistorysetup.h"
#include "settings/setupfilecontroller.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QThread>

namespace {
// Bytes per hour of one channel; both channels log twice as much.
constexpr qint64 longTermRate = 55000;
constexpr qint64 echogramPdfRate = 1000000;
constexpr qint64 marksPdfRate = 100000;

// "None;Channel_1;Channel_2;Both_Ch": a value outside counts as None.
qint64 rateOf(int setting, qint64 perChannel)
{
    // For example, setting 3 (both channels) with the echogram rate gives 2 × 1000000 = 2000000
    // bytes per hour.
    switch (setting) {
    case 1:
    case 2:
        return perChannel;
    case 3:
        return 2 * perChannel;
    default:
        return 0;
    }
}
}

ESFileLogging::ESFileLogging(ESStorageDeviceController* storage, ESHistorySetup* setup, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_setup(setup)
{
    initLoggingDevCtl();
    initPdfLogger();
    if (!SystemInformation::instance().isSoftwareJB()) {
        qDebug() << "***Memory/Logging CU:  ESFileLogging CU";
        return;
    }
    initRawDataLogger();
    qDebug() << "***Memory/Logging JB:  ESFileLogging JB";
    initNoiseSelfTestLogger();
    initSetupFileCtl();
    createHoursCalculationConnections();
}

ESFileLogging::~ESFileLogging()
{
    stopRawDataLogger();
}

void ESFileLogging::initLoggingDevCtl()
{
    // The starting device and mode are read from the setup once; later changes reach the
    // controller through the lambdas below. Because the controller is the context object of those
    // connections, they are removed if the controller is destroyed.
    m_device_controller =
        new ESLoggingDeviceController(m_storage, static_cast<enum_LogToDevice>(m_setup->getLogToDevice()),
                                      static_cast<enum_LoggingMode>(m_setup->getMode()), this);
    connect(m_device_controller, &ESLoggingDeviceController::availableBytesCalculatedSig, this,
            &ESFileLogging::availableBytesCalculatedSlot);
    ESLoggingDeviceController* controller = m_device_controller;
    connect(m_setup, &ESHistorySetup::LogToDeviceChanged, controller,
            [controller](int v) { controller->setLoggingDevice(static_cast<enum_LogToDevice>(v)); });
    connect(m_setup, &ESHistorySetup::ModeChanged, controller,
            [controller](int v) { controller->setLoggingMode(static_cast<enum_LoggingMode>(v)); });
}

void ESFileLogging::initPdfLogger()
{
    m_pdf_logger = new PdfFileLogger(m_device_controller, m_setup, this);
}

void ESFileLogging::initRawDataLogger()
{
    m_raw_data_thread = new QThread(this);
    // Created without a parent, because Qt can only move an object with no parent to another
    // thread.
    m_raw_data_logger = new EchosounderDataLogger(m_device_controller->getCurrentRawDataPath(), 0,
                                                  m_device_controller->getRawDataFileLengthSeconds());
    m_raw_data_logger->moveToThread(m_raw_data_thread);
    QThread* thread = m_raw_data_thread;
    // The logger is deleted through its thread ending, not as a child of this object.
    connect(thread, &QThread::finished, m_raw_data_logger, &QObject::deleteLater);
    connect(
        thread, &QThread::finished, this,
        [this, thread] {
            WatchdogSingletonWrapper::instance().unregisterThread(thread);
            m_raw_data_thread_ended.store(true, std::memory_order_release);
        },
        Qt::DirectConnection);
    m_raw_data_thread->start(QThread::InheritPriority);
    m_raw_data_thread->setObjectName(rawDataThreadName());
    WatchdogSingletonWrapper::instance().registerThread(thread, 5000, 60000, rawDataThreadName());

    EchosounderDataLogger* logger = m_raw_data_logger;
    ESLoggingDeviceController* controller = m_device_controller;
    // The raw data folder of the device now in use, not the log folder the signal names.
    connect(controller, &ESLoggingDeviceController::deviceInfoChanged, this,
            [logger, controller](bool, bool raw_possible, const QString&) {
                // The path is read when the signal is handled on this object's thread and is then
                // posted to the logger by value.
                const QString path = controller->getCurrentRawDataPath();
                CrossThreadCall::post(logger, [logger, raw_possible, path] { logger->setDeviceInfo(raw_possible, path); });
            });
}

void ESFileLogging::stopRawDataLogger()
{
    // No raw data thread exists on a build that is not the junction box software, so there is
    // nothing to stop.
    if (!m_raw_data_thread)
        return;
    // Queued behind the records already sent, so each of them is written
    // whole before the thread ends.
    QThread* thread = m_raw_data_thread;
    // The thread object is deleted with this object: the watchdog must have
    // forgotten it by then, not only once a queued request arrives.
    WatchdogSingletonWrapper::instance().unregisterThreadAndWait(thread);
    CrossThreadCall::post(m_raw_data_logger, [thread] { thread->quit(); });
    // Blocks until the raw data thread has ended. The pointer is then cleared, because the logger
    // is now left to its deferred deletion.
    m_raw_data_thread->wait();
    (void)m_raw_data_thread_ended.load(std::memory_order_acquire);
    m_raw_data_logger = nullptr;
}

void ESFileLogging::initNoiseSelfTestLogger()
{
    // The noise self-test log always goes to the USB device, whatever logging device is selected.
    m_noise_logger = new NoiseSelfTestLogger(m_storage, LogToDevice_USB, QStringLiteral("/Diagnostic_Files/"),
                                             QStringLiteral("Noise_Self_Tests"), this);
}

void ESFileLogging::initSetupFileCtl()
{
    m_setup_file_controller =
        new SetupFileController(m_storage, LogToDevice_USB, QStringLiteral("/Saved_Setup_Files/"), this);
}

void ESFileLogging::createHoursCalculationConnections()
{
    // Reuses the last byte counts, so hours are updated without a new disk query. Until the
    // controller first reports, the map is empty and both signals carry empty maps.
    auto recalculate = [this](int) { availableBytesCalculatedSlot(m_available_bytes); };
    connect(m_setup, &ESHistorySetup::LongTermLoggingChanged, this, recalculate);
    connect(m_setup, &ESHistorySetup::EchogramPdfLoggingChanged, this, recalculate);
    connect(m_setup, &ESHistorySetup::MarksPdfLoggingChanged, this, recalculate);
}

qint64 ESFileLogging::loggingRate() const
{
    // For example, long-term logging on both channels (110000), echogram PDF on one channel
    // (1000000) and marks PDF off (0) give 1110000 bytes per hour.
    return rateOf(m_setup->getLongTermLogging(), longTermRate)
           + rateOf(m_setup->getEchogramPdfLogging(), echogramPdfRate)
           + rateOf(m_setup->getMarksPdfLogging(), marksPdfRate);
}

void ESFileLogging::availableBytesCalculatedSlot(QMap<enum_LogToDevice, qint64> bytes_map)
{
    m_available_bytes = bytes_map;
    const qint64 rate = loggingRate();
    QMap<enum_LogToDevice, qint64> hours;
    for (auto it = bytes_map.cbegin(); it != bytes_map.cend(); ++it)
        hours.insert(it.key(), (it.value() < 0 || rate == 0) ? -1 : it.value() / rate);
    emit bytesAvailableForLogging(bytes_map);
    emit hoursAvailableForLogging(hours);
}
