#pragma once

#include "hardware/esstoragedevicecontroller.h"
#include "settings/unitenumerations.h"

#include <QMap>
#include <QObject>

#include <atomic>

class ESHistorySetup;
class ESLoggingDeviceController;
class EchosounderDataLogger;
class NoiseSelfTestLogger;
class PdfFileLogger;
class QThread;
class SetupFileController;

// The root of the junction box's file logging: the logging device
// controller, the PDF file logger, the raw echo data logger on a thread of
// its own, the noise self-test log, the named setup sets on the USB stick,
// and the estimate of logging hours left per device.
// The display build stops after the PDF logger.
class ESFileLogging : public QObject
{
    Q_OBJECT
public:
    ESFileLogging(ESStorageDeviceController* storage, ESHistorySetup* setup, QObject* parent = nullptr);
    // Lets the raw data logger write what it was sent, then ends its thread.
    ~ESFileLogging() override;

    static QString rawDataThreadName() { return QStringLiteral("Raw data logging thread"); }

    ESLoggingDeviceController* loggingDeviceController() const { return m_device_controller; }
    PdfFileLogger* pdfLogger() const { return m_pdf_logger; }
    // Lives on the raw data thread: reach it by queued calls only. None in the display.
    EchosounderDataLogger* rawEchoDataLogger() const { return m_raw_data_logger; }
    QThread* rawDataThread() const { return m_raw_data_thread; }
    NoiseSelfTestLogger* noiseSelfTestLogger() const { return m_noise_logger; }
    SetupFileController* setupFileController() const { return m_setup_file_controller; }

    // Bytes per hour that the current settings log.
    qint64 loggingRate() const;

public Q_SLOTS:
    void availableBytesCalculatedSlot(QMap<enum_LogToDevice, qint64> bytes_map);

Q_SIGNALS:
    void bytesAvailableForLogging(QMap<enum_LogToDevice, qint64> bytes_map);
    void hoursAvailableForLogging(QMap<enum_LogToDevice, qint64> hours_map);

private:
    void initLoggingDevCtl();
    void initPdfLogger();
    void initRawDataLogger();
    void initNoiseSelfTestLogger();
    void initSetupFileCtl();
    void createHoursCalculationConnections();
    void stopRawDataLogger();

    ESStorageDeviceController* m_storage;
    ESHistorySetup* m_setup;
    ESLoggingDeviceController* m_device_controller = nullptr;
    PdfFileLogger* m_pdf_logger = nullptr;
    EchosounderDataLogger* m_raw_data_logger = nullptr;
    QThread* m_raw_data_thread = nullptr;
    // Set by the raw data thread as it ends: its end is waited for inside
    // Qt, where the thread sanitizer cannot see it.
    std::atomic<bool> m_raw_data_thread_ended{false};
    SetupFileController* m_setup_file_controller = nullptr;
    NoiseSelfTestLogger* m_noise_logger = nullptr;
    QMap<enum_LogToDevice, qint64> m_available_bytes;
};
