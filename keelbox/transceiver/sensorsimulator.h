#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class ESDiagnosticsSetup;
class ESOptionsSetup;
class ESTestScreenSetup;
class ESTransducerSelectSetup;
class EsTransducerSetup;
class QFile;
class QTimer;

// Replays a raw echo data file in place of the transceiver while the
// diagnostics setting asks for a simulation from file: each tick takes the
// next recorded record, puts its settings into the transducer setup, and
// delivers its samples and the whole record as a live transceiver would. The
// automatic functions are off and the user's transducer settings are saved
// while it runs, and restored when it ends.
class SensorSimulator : public QObject
{
    Q_OBJECT
public:
    static constexpr int FromFile = 3;
    static constexpr int BaseIntervalMs = 1000;

    explicit SensorSimulator(QObject* parent = nullptr);
    ~SensorSimulator() override;

    void startSimulation();
    void stopSimulation();
    void simulateSinglePing();
    // The next entry of the file and its settings; false when the replay had to stop.
    bool readCompleteMessageFromFile();
    void extractMeasurementFromMessage(bool reverse);
    void setSingleTransducerSettings(int channel, int gain, int outputPower, int sampleNumber, int pulseWidth,
                                     int samplingResolution, int frequency, int range);
    void setAllTransducersSettings(QList<int> gains, QList<int> outputPowers, QList<int> sampleNumbers,
                                   QList<int> pulseWidths, QList<int> samplingResolutions, QList<int> frequencies,
                                   QList<int> ranges);
    void getTransducerSettings();

    // Range index of the depth span sampled: resolution (cm) times the number of points.
    static int rangeIndexForSpan(int samplingResolution, int sampleNumber);

    bool isSimulationOn() const { return m_simulation_on; }
    bool hasDataFile() const { return m_data_file != nullptr; }
    int replayInterval() const { return m_replay_interval; }

Q_SIGNALS:
    void measurementDataReady(std::vector<unsigned short> measurement_data, int transducer_id);
    void completeBinaryDataReady(QByteArray logging_data, int transducer_id);
    void sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                                 int startingPosition, int numberOfPoints, int samplingResolution,
                                 int ultrasonicSpeed, int rangeIndex, int capacitor);
    void simulationStateChanged(bool sim_on);

private Q_SLOTS:
    void simulateDepthChanged(int value);
    void simulationSpeedChanged(double speed);
    void sensorChannelNumberChanged(int channel);

private:
    QList<int> servedChannels() const;
    EsTransducerSetup* transducerSetup(int channel) const;
    bool openDataFile();
    void stopAfterDamage(const QString& problem);

    std::unique_ptr<QFile> m_data_file;
    QTimer* m_replay_timer;
    int m_replay_interval = BaseIntervalMs;
    int m_base_interval = BaseIntervalMs;
    QList<QByteArray> m_messages;
    QList<std::vector<unsigned short>> m_measurements;
    bool m_simulation_on = false;
    int m_channel_number = 0;
    int m_saved_auto_functions = 0;
    QList<int> m_saved_sensor_gains;
    QList<int> m_saved_output_powers;
    QList<int> m_saved_sample_numbers;
    QList<int> m_saved_pulse_widths;
    QList<int> m_saved_sampling_resolutions;
    QList<int> m_saved_frequencies;
    QList<int> m_saved_ranges;

    ESDiagnosticsSetup* m_diagnostics;
    ESTestScreenSetup* m_testScreen;
    ESOptionsSetup* m_options;
    ESTransducerSelectSetup* m_transducers;
};
