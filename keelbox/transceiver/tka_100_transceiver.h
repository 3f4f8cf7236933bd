/*
 * Declares the serial transceiver, which keeps one current transducer and channel that every
 * command and received record refers to. The sentence builders are static and need no link; only
 * createParameterSentence and the delay need a transducer. Connecting a link through
 * setSensorSerial is what turns the emitted sentences and timing signals into traffic.
 */
#pragma once

#include "es_transceiverbase.h"

#include <QList>
#include <QString>

#include <vector>

class EchosounderSerialReader;
class QTimer;

// The product's transceiver: one board over the transceiver serial link that
// pings the transducer of channel 0 or of channel 1, one at a time. Turns
// commands into the link's sentences, tells the link how long to wait for a
// record, checks each record against the parameters sent and delivers its
// samples.
class TKA_100_Transceiver : public ES_transceiverBase
{
    Q_OBJECT
public:
    // Interval of the repeating timer that resends parameters when no matching record arrives.
    static const int SetParametersAgainMs = 5000;

    TKA_100_Transceiver(int transceiverID, int transducerBaseID, QList<ES_transducerParameters*> settings,
                        QObject* parent = nullptr);

    void setSensorSerial(EchosounderSerialReader* link);
    EchosounderSerialReader* sensorSerial() const { return m_sensorSerial; }

    QString createParameterSentence(ES_transducerBase* transducer) const;
    int getMeasurementResultDelayInMiliseconds() const;
    static QString getMeasureCommandForChannel(int channel);
    static QString createUploadStatusCommand();
    static QString createResetCommand();
    static QString createUploadSerialNumberCommand_part1();
    static QString createUploadSerialNumberCommand_part2();

    int currentChannel() const { return m_currentChannel; }
    ES_transducerBase* currentTransducer() const { return m_currentTransducer; }
    bool isSinglePingPending() const { return m_singlePingPending; }

public Q_SLOTS:
    void setManualDelay(bool manualDelay, int delay) override;
    void singlePing(int channelNumber) override;
    void turnTransducerMeasurementOnOff(bool on_off_state, int transducer_id) override;
    void getTransducerMeasuringParameters(int transducer_id) override;
    void getTranscieverInfo() override;
    void resetTransceiver() override;

private Q_SLOTS:
    void changeTransducerMeasuringParameters(int transducer_id) override;
    void receivedMessageFromSensor(QByteArray message);
    void receivedMeasurementData(QByteArray complete_data);
    void sensorCommunicationProblem();
    void sensorCommunicationFixed();
    void terminateSinglePing();
    void missingMeasurementTimeout();
    void receivedCompleteBinaryData(QByteArray logging_data);

Q_SIGNALS:
    void sendMessageOverSerial(QString msg);

private:
    void initializeAvailableTransducers();
    ES_transducerBase* transducerById(int transducer_id) const;
    void reportStatus(const QStringList& fields);
    void reportSerialNumber(const QStringList& fields);

    // Added to the travel time in the automatic delay.
    float m_extraDelayMs = 400.0f;
    EchosounderSerialReader* m_sensorSerial = nullptr;
    // This can name a channel that has no transducer when singlePing is given one.
    int m_currentChannel = 0;
    ES_transducerBase* m_currentTransducer = nullptr;
    // Reused for each accepted record. Its size equals that record's number of sampling points.
    std::vector<unsigned short> m_samples;
    // Both timers are created with this object as their QObject parent.
    QTimer* m_singlePingTimer;
    QTimer* m_missingMeasurementTimer;
};
