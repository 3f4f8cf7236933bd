#pragma once

#include <QObject>

class ES_transceiverBase;
class ES_transducerParameters;
class EchosounderTransceivers;
class ESTestScreenSetup;
class ESTransducerSelectSetup;
class EsTransducerSetup;

// Where the settings drive the transceiver: the transducer setups fill the
// measuring parameters, and the test-screen setup switches pinging per
// channel, single pings, the channel of the single-channel transceiver, the
// manual ping delay and the transceiver restart. The values it changes
// itself are sent to the display program.
class TransducerSetupAdapter : public QObject
{
    Q_OBJECT
public:
    TransducerSetupAdapter(EchosounderTransceivers* transceivers, ESTransducerSelectSetup* transducerSelectSetup,
                           ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    // Start-up, after the settings were emitted once: in the order
    // getTransceiverInfo(), setTransducerParameters(), initializePingSetupConnections().
    void getTransceiverInfo();
    void setTransducerParameters();
    void initializePingSetupConnections();

private Q_SLOTS:
    void setTka100ChannelNumber(int channel_number);
    void setCh1PingingOn(int v);
    void setCh2PingingOn(int v);

private:
    void connectTransducer1_ParametersAndSetup();
    void connectTransducer2_ParametersAndSetup();
    void connectTestScreenSetupParameters();
    void bindSetupToParameters(EsTransducerSetup* setup, ES_transducerParameters* parameters);
    void applyPingingSequence(int sequence);
    void setChannelPingingOn(int channel, int v);
    void singlePingRequested(int channel, int value);
    void resetSinglePings();
    ES_transceiverBase* transceiver() const;

    EchosounderTransceivers* m_transceivers;
    ES_transducerParameters* m_firstParameters;
    ES_transducerParameters* m_secondParameters;
    ESTransducerSelectSetup* m_transducerSelectSetup;
    ESTestScreenSetup* m_testScreenSetup;
};
