#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class ES_transceiverBase;
class ES_transducerBase;
class ES_transducerMeasuringParameters;
class ES_transducerParameters;
class Hardware;
class SensorSimulator;

// Holds the junction box's transceiver driver, the two transducer parameter
// sets and the sensor simulator, and passes on what they deliver through
// signals of its own, so that a replay leaves it exactly like live data.
class EchosounderTransceivers : public QObject
{
    Q_OBJECT
public:
    EchosounderTransceivers(Hardware* hardware, QObject* parent = nullptr);
    ~EchosounderTransceivers() override;

    QList<ES_transducerParameters*> transducerParametersList() const { return m_transducerParametersList; }
    // Replaces the list; nothing is deleted or connected anew.
    void setTransducerParametersList(const QList<ES_transducerParameters*>& list) { m_transducerParametersList = list; }
    QList<ES_transceiverBase*> transceivers() const { return m_transceivers; }
    QList<ES_transducerBase*> getAllAvailableTransducers() const { return m_allAvailableTransducers; }
    SensorSimulator* sensorSimulator() const { return m_sensorSimulator; }

    void setDataLoggingOn(bool on);
    // The transceiver that owns the transducer at that position, or null.
    QObject* getTransducerParent(int index) const;
    void readTransducerSavedSettings();
    void initializeAvailableTransceivers();
    void initializeSensorSimulator();

Q_SIGNALS:
    void measurementFromTransducer(std::vector<unsigned short> measurement_data, int transducer_id);
    void completeBinaryMeasurement(QByteArray logging_data, int transducer_id);
    void statusOfTransceiver(QString hardware_version, QString firmware_version, QString comm_protocol_version);
    void transceiverSerialNumberReceived(int serial_number_group, QString serial_number);
    void sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                                 int startingPosition, int numberOfPoints, int samplingResolution,
                                 int ultrasonicSpeed, int rangeIndex, int capacitor);

private Q_SLOTS:
    void measurementReceivedFromTransducer(std::vector<unsigned short> measurement_data, int transducer_id);
    void completeBinaryDataReceived(QByteArray logging_data, int transducer_id);
    void simulationStateChanged(bool sim_on);
    void executionConfirmationFromTransducer(bool confirmation_status, int transducer_id);
    void parametersRead(ES_transducerMeasuringParameters* measuring_parameters, int transducer_id);

private:
    // The driver of the product's transceiver board, or none for another product.
    ES_transceiverBase* createTransceiver();

    Hardware* m_hardware;
    QList<ES_transducerParameters*> m_transducerParametersList;
    QList<ES_transceiverBase*> m_transceivers;
    QList<ES_transducerBase*> m_allAvailableTransducers;
    SensorSimulator* m_sensorSimulator = nullptr;
};
