/*
 * Declares the common interface of a transceiver driver as a QObject. Other parts of the junction
 * box drive it through the public slots, and every concrete driver must implement
 * getTranscieverInfo and resetTransceiver among them. It reports back only through its signals.
 * The transducer list, the ids and the logging, simulation, single-channel and manual-delay flags
 * are protected state that subclasses read and change directly. The vector of samples carried by
 * measurementArrived is declared as a metatype at the end, so it can travel in QVariant and, once
 * registered, over queued connections.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <vector>

class ES_transducerBase;
class ES_transducerMeasuringParameters;
class ES_transducerParameters;

// What every transceiver driver offers: measurements, status and timing
// requests leave through its signals, the rest of the junction box commands
// it through its slots.
class ES_transceiverBase : public QObject
{
    Q_OBJECT
public:
    ES_transceiverBase(int transceiverID, int transducerBaseID, QObject* parent = nullptr);
    ~ES_transceiverBase() override;

    // Returns a copy of the list, but the transducer objects it points to are shared with the
    // caller, not copied.
    QList<ES_transducerBase*> getAvailableTransducers() const { return m_transducers; }
    // Replaces the list; nothing is deleted.
    void setAvailableTransducers(const QList<ES_transducerBase*>& transducers) { m_transducers = transducers; }
    // Attaches to each transducer the parameter set at the position of its id.
    void setTransducersSettings(QList<ES_transducerParameters*> settings);

    void setDataLoggingOn(bool on);
    bool dataLoggingOn() const { return m_dataLoggingOn; }
    void setSimulationOn(bool on) { m_simulationOn = on; }
    bool simulationOn() const { return m_simulationOn; }
    int transceiverID() const { return m_transceiverID; }
    int transducerBaseID() const { return m_transducerBaseID; }
    // Only subclasses can change this, through the protected member; it starts false.
    bool singleChannel() const { return m_singleChannel; }
    bool manualDelay() const { return m_manualDelayOn; }
    int manualDelayValue() const { return m_manualDelayMs; }

public Q_SLOTS:
    virtual void setManualDelay(bool manualDelay, int delay);
    virtual void singlePing(int channel_number);
    virtual void turnTransducerMeasurementOnOff(bool on_off_state, int transducer_id);
    virtual void getTransducerMeasuringParameters(int transducer_id);
    // Pure virtual: no driver class can be instantiated until it implements this and
    // resetTransceiver.
    virtual void getTranscieverInfo() = 0;
    virtual void resetTransceiver() = 0;

private Q_SLOTS:
    // Private but virtual, so a subclass can still override it while outside code cannot call it
    // as a member function.
    virtual void changeTransducerMeasuringParameters(int transducer_id);

Q_SIGNALS:
    // Samples arrive as unsigned short values in a std::vector, which is why the metatype
    // declaration below is needed for queued delivery.
    void measurementArrived(std::vector<unsigned short> measurement_data, int transducer_id);
    void completeBinaryMeasurementArrived(QByteArray logging_data, int transducer_id);
    void executionConfirmation(bool confirmation_status, int transducer_id);
    void parametersRead(ES_transducerMeasuringParameters* measuring_parameters, int transducer_id);
    void singlePingFinished(int channel_number);
    void pingPulseStateChanged(bool state);
    void pingStarting();
    void pingFinished();
    void muteConfirmed(bool is_muted);
    void sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                                 int startingPosition, int numberOfPoints, int samplingResolution,
                                 int ultrasonicSpeed, int rangeIndex, int capacitor);
    void setMeasurementDelay(int delay, int channel_number);
    void setMeasurementExpectedLength(int measurement_length, int channel_number);
    void singlePingStart(int channel_number);
    void additionalData(QString additional_data);
    void statusOfTransceiver(QString hardware_version, QString firmware_version, QString comm_protocol_version);
    void setDataLogging(bool data_logging_on);
    void transceiverSerialNumberReceived(int serial_number_group, QString serial_number);
    void sensorCommunicationProblemSignal();
    void sensorCommunicationFixedSignal();

protected:
    QList<ES_transducerBase*> m_transducers;
    int m_transceiverID;
    int m_transducerBaseID;
    bool m_singleChannel = false;
    bool m_dataLoggingOn = false;
    bool m_singlePingPending = false;
    int m_singlePingChannel = 0;
    bool m_manualDelayOn = false;
    // Manual delay starts off, with 1000 ms ready as the value reported by manualDelayValue.
    int m_manualDelayMs = 1000;
    bool m_communicationOk = true;
    bool m_simulationOn = false;
};

Q_DECLARE_METATYPE(std::vector<unsigned short>)
