#pragma once

#include "enum_loggingmode.h"
#include "hardware/esstoragedevicecontroller.h"
#include "settings/unitenumerations.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class DiskSpaceChecker;
class GPIO;
class QThread;
class QTimer;

// Where the junction box's logging files go and whether they may be written:
// the chosen storage device, the numbered log folder of this run
// ("/Logs/Log_n00042_utc2024_Mar_05-14_02_07"), the raw data folder, and the
// disk space checker on a worker thread of its own, whose verdict goes out as
// deviceInfoChanged(main logging possible, raw data logging possible, path).
// Paths are board paths; the junction box adds the ordinal number, presence
// checks and the minute's recheck.
class ESLoggingDeviceController : public QObject
{
    Q_OBJECT
public:
    ESLoggingDeviceController(ESStorageDeviceController* storage, enum_LogToDevice device, enum_LoggingMode mode,
                              QObject* parent = nullptr);
    ~ESLoggingDeviceController() override;

    QString getInternalStoragePath() const;
    QString getCurrentDevicePath() const;
    QString getCurrentTopLoggingPath() const;
    QString getCurrentLoggingPath() const;
    QString getCurrentRawDataPath() const;
    bool isCurrentDevicePresent() const;
    bool isReservedSpaceAvailable() const { return m_reserved_space_available; }
    int getRawDataFileLengthSeconds() const { return 1800; }
    bool isMainLoggingPossible() const { return m_logMainLog_possible; }
    bool isRawDataLoggingPossible() const { return m_logRawData_possible; }
    int ordinalNumber() const { return m_ordinal_number; }
    enum_LogToDevice loggingDevice() const { return m_logging_device; }
    enum_LoggingMode loggingMode() const { return m_logging_mode; }
    QString ordinalFilePath() const;
    // The checker, for tests that wait on its answers; it lives on the worker thread.
    DiskSpaceChecker* diskSpaceChecker() const { return m_checker; }

    void setStatusLed(GPIO* led) { m_status_led = led; }
    void checkDiskSpaceAvailability();
    void createOrdinalNumFilePath();
    void loadCurrentOrdinalNumber();
    void saveCurrentOrdinalNumber() const;
    void updateSubfolderName();
    QString getDateTimeText() const;
    static void registerMetaTypes();

    static const int recheckIntervalMs = 60000;
    static const int blinkIntervalMs = 500;
    // The ordinal file: one 32-bit number, never above this bound.
    static const int kOrdinalFileSize = 4;
    static const qint32 kHighestOrdinalNumber = 999999;

public Q_SLOTS:
    void setLoggingDevice(enum_LogToDevice device);
    void setLoggingMode(enum_LoggingMode mode);
    void incrementOrdinalNumber();
    void recheckAvailableDiskSpace();
    void changeStatusLed();
    void diskInfoChanged(bool mainLogSpaceAvaiable, bool rawDataSpaceAvaiable);
    void availableBytesCalculatedSlot(QList<qint64> bytes_list);

Q_SIGNALS:
    void deviceInfoChanged(bool logging_space_available, bool reserved_space_available, QString dev_path);
    void availableBytesCalculatedSig(QMap<enum_LogToDevice, qint64> available_bytes_map);

private:
    void createChecker();
    void startJunctionBoxDuties();
    // Runs on the checker's thread, after the calls handed to it before.
    void callChecker(const std::function<void(DiskSpaceChecker*)>& call);

    ESStorageDeviceController* m_storage;
    QString m_logs_folder = QStringLiteral("/Logs");
    QString m_current_subfolder;
    int m_ordinal_number = 0;
    enum_LogToDevice m_logging_device;
    QString m_ordinal_folder = QStringLiteral("/opt/Logging_Ordinal_Number");
    QString m_ordinal_file_name = QStringLiteral("Current_Ordinal_Number");
    enum_LoggingMode m_logging_mode;
    QString m_raw_data_folder = QStringLiteral("/Raw_Echo_Data");
    QList<enum_LogToDevice> m_request_devices;
    GPIO* m_status_led = nullptr;
    QTimer* m_blink_timer = nullptr;
    DiskSpaceChecker* m_checker = nullptr;
    QThread* m_worker = nullptr;
    bool m_logMainLog_possible = false;
    bool m_logRawData_possible = false;
    bool m_reserved_space_available = true;
};
