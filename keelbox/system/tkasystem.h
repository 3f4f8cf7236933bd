#pragma once

#include "system/centralbaseclass.h"

#include "settings/unitenumerations.h"

#include <QMap>
#include <QString>

class ES_VoltageMonitor;
class ES_dataSender;
class ESFileLogging;
class EchosounderTransceivers;
class EsTransducerSetup;
class HistoryLoggerContainer;
class JunctionBoxSystemAlerts;
class PdfPrintingController_TKA100;
class PrintableEchogramWidgetContainer;
class SoundSpeedController;
class TransducerSetupAdapter;

// The junction box as a whole: builds, on top of the central system object,
// the transceivers, the echo processing, voltage monitoring, logging and
// history, printing and the alert system; keeps the transducer settings
// consistent with each other and with the transceiver; switches standby;
// takes equipment property commands and transceiver reports.
class TkaSystem : public CentralBaseClass
{
    Q_OBJECT
public:
    explicit TkaSystem(QObject* parent = nullptr);
    ~TkaSystem() override;

    EchosounderTransceivers* transceivers() const { return m_transceivers; }
    TransducerSetupAdapter* transducerSetupAdapter() const { return m_transducerSetupAdapter; }
    ES_dataSender* dataSender() const { return m_dataSender; }
    ES_VoltageMonitor* voltageMonitor() const { return m_voltageMonitor; }
    ESFileLogging* fileLogging() const { return m_fileLogging; }
    PdfPrintingController_TKA100* printingController() const { return m_printingController; }
    PrintableEchogramWidgetContainer* printableEchogramContainer() const { return m_printableEchogramContainer; }
    HistoryLoggerContainer* historyLoggerContainer() const { return m_historyLoggerContainer; }
    JunctionBoxSystemAlerts* junctionBoxAlerts() const { return m_alerts; }

    // A six-character version "0a0b0c" becomes "a.b.c"; anything else stays.
    static void adjustTKA100FirmwareVersionFormat(QString& fw_version);
    // The output power of a power percentage; "new" hardware has 1.5 times
    // the power at 100 %.
    static int outputPowerFor(int percentage, int power_at_100, const QString& hardware_version);

public Q_SLOTS:
    void constructCentralBaseClass(QString name = QString()) override;
    void systemOperationModeChanged(int mode) override;
    void epvCommandReceived(int command_id, QString value) override;
    void setCurrentUtcDateTime(const QString& date_time) override;

    // Transducer settings, per channel n (1 or 2).
    void transducerPowerPercentageChanged(int percentage, int n);
    void transducerTvgPercentageChanged(int percentage, int n);
    void transducerRangeChanged(int range_index, int n);
    void updateSensorStartingPosition(int n);
    void transducerPositionChanged(int n, int position);
    void transducerPartNoChanged(int part_number, int n);
    void transducerMaxRangeChanged(int max_range_index, int n);
    void transducerFrequencyChanged(int frequency, int n);
    void transducer_Low_or_High_FrequencyChanged(int frequency, int n);
    void transducerMaxPowerPercentageChanged(int percentage, int n);
    void transducerSamplingResolutionChanged_ChangeValidatorOnly(int resolution, int n);
    void transducerUserBlankingDistanceChanged(int distance, int n);
    void autoFunctionsChanged(int value);
    void deepWaterRangeChanged(int value);
    void shallowWaterRangeChanged(int value);
    void updateRangesAfterUnitChange();

    // Transceiver and logging reports.
    void statusOfTranscieverReceived(QString hw_version, QString fw_version, QString comm_protocol_version);
    void transceiverSerialNumberRecieved(int serial_number_part, QString serial_number);
    void resetOfTransceiverRebootCounter();
    void updateTranceiverRebootInfo();
    void updateLoggingDevicesMemoryInfo(QMap<enum_LogToDevice, qint64> hours_available);
    void setVoltagesDataForDisplay();
    void newDisplayConnectedSlot(QString sfi);

protected:
    QList<int> getInvalidGroupIndexes() override;
    SystemAlertsType getSystemAlertsType() override { return StandardAlerts; }
    void startSystemSpecific_BeforeEmittingSetups() override;
    void startSystemSpecific_AfterEmittingSetups() override;
    void setupSystemAlerts(SystemAlertsType type) override;
    QWidget* createMainWindow() override;

private:
    void setupFileLogging();
    void setupHistoryLogging();
    void setupPrinting();
    void reportFailuresToDisplay();
    void bindFirstTransducerSettings(EsTransducerSetup* setup, int n);
    void bindRemainingTransducerSettings(EsTransducerSetup* setup, int n);
    void connectEchoImages();
    void enterStandby();
    void leaveStandby();

    PdfPrintingController_TKA100* m_printingController = nullptr;
    HistoryLoggerContainer* m_historyLoggerContainer = nullptr;
    PrintableEchogramWidgetContainer* m_printableEchogramContainer = nullptr;
    ESFileLogging* m_fileLogging = nullptr;
    EchosounderTransceivers* m_transceivers = nullptr;
    TransducerSetupAdapter* m_transducerSetupAdapter = nullptr;
    ES_dataSender* m_dataSender = nullptr;
    ES_VoltageMonitor* m_voltageMonitor = nullptr;
    SoundSpeedController* m_soundSpeedController = nullptr;
    JunctionBoxSystemAlerts* m_alerts = nullptr;
    // -1 until the start-up emission of the operating mode.
    int m_lastOperationMode = -1;
    // The start-up replay of all settings keeps the stored part-number
    // dependent limits; only a later change of the part number resets them.
    bool m_settingsReplayed = false;
    QString m_serialNumberFirstPart = QStringLiteral("xxxxx");
    QString m_serialNumberSecondPart = QStringLiteral("xxxxx");
};
