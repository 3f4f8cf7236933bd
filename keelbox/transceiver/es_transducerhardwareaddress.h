#pragma once

// Where a transducer is wired: the transceiver's connector and channel, and
// the states of its two auxiliary lines.
class ES_transducerHardwareAddress
{
public:
    ES_transducerHardwareAddress(int connectorNumber = 0, int channelNumber = 0, bool aux1State = false,
                                 bool aux2State = false);

    int connectorNumber() const { return m_connectorNumber; }
    int channelNumber() const { return m_channelNumber; }
    bool AUX1_state() const { return m_aux1State; }
    bool AUX2_state() const { return m_aux2State; }

private:
    int m_connectorNumber;
    int m_channelNumber;
    bool m_aux1State;
    bool m_aux2State;
};
