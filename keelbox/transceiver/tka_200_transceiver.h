#pragma once

#include "es_transceiverbase.h"

#include <QList>

#include <atomic>
#include <vector>

class EchosounderSPI_Controller;
class QTimer;
class TQ305_SPI_Device;

// The transceiver board reached over SPI, whose two channels can ping at the
// same time. Drives the SPI pinging controller on its own thread and turns
// its uploads into the same measurement signals as the serial driver; when
// the main thread falls behind, only the newest upload of a channel counts.
class TKA_200_Transceiver : public ES_transceiverBase
{
    Q_OBJECT
public:
    static const int kHeaderLength = 36;

    TKA_200_Transceiver(int transceiverID, int transducerBaseID, QList<ES_transducerParameters*> settings,
                        QObject* parent = nullptr);
    ~TKA_200_Transceiver() override;

    // Creates the controller for the device and wires it; starts it on its
    // thread on the board.
    void setSensorSpi(TQ305_SPI_Device* device);
    EchosounderSPI_Controller* sensorSpi() const { return m_controller; }

    int getMeasurementResultDelayInMiliseconds() const;
    ES_transducerBase* getTransducerByChannelNumber(int channel) const;
    QByteArray getCompleteBinaryData(QByteArray samples, unsigned short channel) const;
    bool isSinglePingPending() const { return m_singlePingPending; }
    // Counts an upload announced by the controller (runs on its thread).
    void countUpload(int channel);

public Q_SLOTS:
    void setManualDelay(bool manualDelay, int delay) override;
    void singlePing(int channel_number) override;
    void sequencedSinglePing();
    void turnTransducerMeasurementOnOff(bool on_off_state, int transducer_id) override;
    void getTransducerMeasuringParameters(int transducer_id) override;
    void getTranscieverInfo() override;
    void resetTransceiver() override;
    void setPingingMultiplexed(bool is_muxed);
    void setUseWaitState(bool v);

private Q_SLOTS:
    void changeTransducerMeasuringParameters(int transducer_id) override;
    void receivedMessageFromSensor(QByteArray message);
    void receivedMeasurementData(QByteArray data, int channel);
    void sensorCommunicationProblem();
    void transceiverInfoRecieved(QByteArray info);
    void terminateSinglePing();

Q_SIGNALS:
    void channelSetParameters(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                              int startingPosition, int numberOfPoints, int samplingResolutin, int ultrasonicSpeed,
                              int rangeIndex, int capacitor);
    void sequencedSinglePingStart();
    void useWaitState(bool use_wait_state);
    void setTransducerMeasurementOnOff(bool on_off_state, int transducer_id);

private:
    ES_transducerBase* transducerAtPosition(int transducer_id) const;
    void startSinglePingTimer();
    // Deletes the controller on its own thread and lets the thread end.
    void stopController();

    float m_extraDelayMs = 400.0f;
    bool m_aux1Wanted = false;
    bool m_aux2Wanted = false;
    EchosounderSPI_Controller* m_controller = nullptr;
    std::vector<unsigned short> m_samples;
    QTimer* m_singlePingTimer;
    std::atomic<int> m_pendingUploads[2];
    bool m_channelOn[2] = { true, true };
    int m_lastStartingIndex[2] = { 0, 0 };
    int m_ignoredUploads[2] = { 0, 0 };
};
