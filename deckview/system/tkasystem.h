#pragma once

#include "system/centralbaseclass.h"

#include <QString>

class BaseScreen;
class ESFileLogging;
class EnumPropertyInfo;
class HistoryLoggerContainer;
class SerializableAlertInfo;
class SetupPropertyInfo;

// The display as a whole: on top of the central system object it records
// the depth history, feeds the received echogram columns into the buffers,
// decides when the alerts sound, and keeps the choices offered on the
// screens consistent with the transducers (ranges, frequencies, power,
// blanking) and with each other.
class TkaSystem : public CentralBaseClass
{
    Q_OBJECT
public:
    explicit TkaSystem(QObject* parent = nullptr);
    ~TkaSystem() override;

    HistoryLoggerContainer* historyLoggerContainer() const { return m_historyLoggers; }
    BaseScreen* baseScreen() const;

    // Index 0 .. 9 is 10 .. 100 %; anything else 0.
    static int convertEnumToMaxPowerPercenatge(int index);

    // The buzzer's view of one alert: whether it sounds now, and whether its
    // sound is a new event. Public for the alert-sound rule's tests.
    bool getAlertsInfoForBuzzer(bool& new_event, bool& alarm, int& new_warnings) override;

public Q_SLOTS:
    void constructCentralBaseClass(QString name = QString()) override;
    void systemOperationModeChanged(int mode) override;
    void epvCommandReceived(int command_id, QString value) override;
    void setCurrentUtcDateTime(const QString& date_time) override;

    // Remote screen control from the test-screen settings.
    void changePageOnScreen(int value);
    void changePicSpeedOnScreen(int value);

protected:
    QList<int> getInvalidGroupIndexes() override;
    SystemAlertsType getSystemAlertsType() override { return StandardAlerts; }
    void startSystemSpecific_BeforeEmittingSetups() override;
    void startSystemSpecific_AfterEmittingSetups() override;
    void createSystemSpecificAlertConnections() override;
    void systemSpecificCommsToKx40Changed(bool comms_ok) override;
    void showNoCommunicationWarning(bool lost) override;
    void showWarningMessage(const QString& text) override;
    void hideWarningMessage() override;
    QWidget* createMainWindow() override;
    void bindMainScreen() override;

protected Q_SLOTS:
    void newDisplayConnectedSlot(QString sfi);
    void updateRangesAfterUnitChange();
    void transducerPartNoChanged(int part_no, int channel);
    void transducerMaxRangeChanged(int max_range_index, int channel);
    void transducerFrequencyChanged(int freq_index, int channel);
    void transducer_Low_or_High_FrequencyChanged(int freq_index, int channel);
    void transducerMaxPowerPercentageChanged(int percentage, int channel);
    void transducerSamplingResolutionChanged_ChangeValidatorOnly(int resolution, int channel);
    void transducerUserBlankingDistanceChanged(int distance, int channel);
    void deepWaterRangeChanged(int value);
    void shallowWaterRangeChanged(int value);

private Q_SLOTS:
    void runtimeScreenFontSizeChanged(int value);
    void simulationStateChanged(int value);

private:
    void ipChanged(const QString& object);
    void wakeUp();
    void setupHistoryLogging();
    void setupFileLogging();
    void connectTransducerRules(int channel);
    // The remote page and picture-speed commands from the test-screen settings.
    void connectRemoteScreenControl();
    bool warningSounds(SerializableAlertInfo* alert, bool& new_event, int& new_warnings);

    // The main screen's parts this object reaches.
    void navigateRuntimeScreen(const QString& direction);
    int currentRuntimePageIndex() const;
    void refreshAlertBar();

    HistoryLoggerContainer* m_historyLoggers = nullptr;
    // The display keeps no log files of its own.
    ESFileLogging* m_fileLogging = nullptr;
};
