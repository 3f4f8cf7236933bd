#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class AbstractPingingState;
class QThread;
class QTimer;
class TQ305_SPI_Device;

// Runs the ping cycle of a transceiver board on SPI: sends changed channel
// parameters, starts measurements (one channel, alternating, or both at once),
// waits the measurement time, uploads the samples and hands them on as
// measurement records. The cycle is a machine of small state objects; the
// controller and its device live on one dedicated thread after init().
class EchosounderSPI_Controller : public QObject
{
    Q_OBJECT
public:
    struct ChannelParameters {
        int frequency = 0;
        int pulseWidth = 300;
        int outputPower = 400;
        int gain = 1;
        int startingPosition = 0;
        int numberOfPoints = 2500;
        int samplingResolution = 1;
        int ultrasonicSpeed = 1500;
        int rangeIndex = 0;
        int capacitor = 0;
    };
    // What the cycle knows of one channel (index 0 is channel 1).
    struct ChannelFlags {
        bool on = false;
        bool inFlight = false;
        bool uploadPending = false;
        bool singlePing = false;
        bool parametersPending = false;
    };

    static const int kHeaderLength = 36;

    explicit EchosounderSPI_Controller(QObject* parent = nullptr);
    ~EchosounderSPI_Controller() override;

    // Moves the controller and its device to the SPI thread, registers the
    // thread with the watchdog and configures the device.
    bool init();

    TQ305_SPI_Device* SPI_Device() const { return m_device; }
    void setSPI_Device(TQ305_SPI_Device* device);
    bool isPingingMuxed() const { return m_muxed; }
    bool useWaitState() const { return m_useWaitState; }
    bool isIdle() const { return m_idle; }
    void setIdle(bool idle) { m_idle = idle; }
    int delayTime() const { return m_delayTime; }
    int measurementExpectedLength(int channelIndex) const { return m_expectedLength[channelIndex != 0]; }
    const ChannelParameters& parameters(int channelIndex) const { return m_parameters[channelIndex != 0]; }
    ChannelFlags& channel(int channelIndex) { return m_channels[channelIndex != 0]; }
    const ChannelFlags& channel(int channelIndex) const { return m_channels[channelIndex != 0]; }
    // On, or asked for one ping.
    bool channelWanted(int channelIndex) const;
    bool anyChannelOn() const { return m_channels[0].on || m_channels[1].on; }
    bool anySinglePing() const { return m_channels[0].singlePing || m_channels[1].singlePing; }
    AbstractPingingState* currentState() const { return m_currentState; }

    void startWaitingTimer();
    void ch1Measure();
    void ch2Measure();
    void bothChMeasure();
    void emitPingFinished();

    // The SPI thread shared by every controller; null before the first init().
    static QThread* backgroundThread() { return sPI_ControllerBackgroundThread; }
    // The upload of one channel as a measurement record: the 36-byte header
    // filled from the channel's parameters, then the samples.
    static QByteArray measurementRecord(const ChannelParameters& parameters, int channelIndex,
                                        const QByteArray& samples);

public slots:
    void setMeasurementExpectedLength(int measurementExpectedLength, int ch_number);
    void setDelayTime(int delayTime);
    void channelSetParameters(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                              int startingPosition, int numberOfPoints, int samplingResolutin, int ultrasonicSpeed,
                              int rangeIndex, int capacitor);
    void setTransducerMeasurementOnOff(bool on_off_state, int channel_number);
    void startSinglePing(int ch_number);
    void startSequencedSinglePing();
    void setPingingMultiplexed(bool is_muxed) { m_muxed = is_muxed; }
    void setUseWaitState(bool v) { m_useWaitState = v; }
    void readAdditionalData();
    void resetTransceiver();

private slots:
    void ch1UploadData();
    void ch2UploadData();
    void updateSensorParamaters(int channelNumber);
    void goToNextPingingState();
    void updateParamsTimerTimeout();

signals:
    void recievedBinaryMessage(QByteArray message, int ch_number);
    void sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                                 int startingPosition, int numberOfPoints, int samplingResolution,
                                 int ultrasonicSpeed, int rangeIndex, int capacitor);
    void receivedAdditionalData(QByteArray data);
    void transceiverResetSignal(bool success);
    void pingStarting();
    void pingFinished();
    void muteConfirmed(bool is_muted);
    void receivedMessage(QByteArray message);
    void commandExecutionFailed(QString command);
    void sensorCommunicationProblem();

private:
    friend class AbstractPingingState;

    void uploadData(int channelIndex);
    // Confirms the mute a few ms later unless something wants a ping by then.
    void confirmMuteSoonIfNothingWanted();
    // Runs a transition on the next turn of the event loop if the machine is
    // still idle then; serves a ping asked for while a cycle was running.
    void resumeFromIdleLater();

    static QThread* sPI_ControllerBackgroundThread;
    static int s_sequencedSinglePingToggle;

    ChannelParameters m_parameters[2];
    ChannelFlags m_channels[2];
    int m_delayTime = 1000;
    int m_expectedLength[2] = { 5041, 5041 };
    bool m_muxed = false;
    bool m_useWaitState = false;
    bool m_idle = false;
    TQ305_SPI_Device* m_device = nullptr;
    QTimer* m_paramsRefreshTimer;
    AbstractPingingState* m_currentState;
    QTimer* m_waitTimer;
    QElapsedTimer m_pingFinishedStamp;
};
