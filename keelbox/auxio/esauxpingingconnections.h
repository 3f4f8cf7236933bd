#pragma once

#include <QObject>

class ESAUXSetup;
class ESTestScreenSetup;
class ES_AuxInputFunctions;
class ES_AuxOutputFunctions;
class MuteInFunction;
class MuteInWithoutAlertFunction;
class MuteOutFunction;
class PingOutFunction;
class ReadyToPingFunction;
class SynchInFunction;
class SynchOutFunction;
class TKA_200_Transceiver;

// Wires the pinging functions (mute and synch inputs; ping, synch, mute
// confirmation and ready-to-ping outputs) between the SPI transceiver, the
// auxiliary input and output functions and the AUX setup, and marks which of
// them the current AUX assignments select.
class ESAuxPingingConnections : public QObject
{
    Q_OBJECT
public:
    ESAuxPingingConnections(TKA_200_Transceiver* transceiver, ESTestScreenSetup* testScreenSetup,
                            ESAUXSetup* auxSetup, ES_AuxInputFunctions* inputFunctions,
                            ES_AuxOutputFunctions* outputFunctions, QObject* parent = nullptr);

    MuteInFunction* muteIn() const { return m_muteIn; }
    MuteInWithoutAlertFunction* muteInWithoutAlert() const { return m_muteInWithoutAlert; }
    SynchInFunction* synchIn() const { return m_synchIn; }
    MuteOutFunction* muteOut() const { return m_muteOut; }
    SynchOutFunction* synchOut() const { return m_synchOut; }
    PingOutFunction* pingOut() const { return m_pingOut; }
    ReadyToPingFunction* readyToPing() const { return m_readyToPing; }

public slots:
    void evaluateSelectedOutputFunctions();
    void evaluateSelectedInputFunctions();

private:
    void initPingingFunctions();
    void createInputConnections();
    void createOutputConnections();
    void createAuxSetupConnections();
    // Output 1 or 2 assigned one of the choices.
    bool eitherOutputIs(std::initializer_list<int> choices) const;

    TKA_200_Transceiver* m_transceiver;
    ESTestScreenSetup* m_testScreenSetup;
    ESAUXSetup* m_auxSetup;
    ES_AuxInputFunctions* m_inputFunctions;
    ES_AuxOutputFunctions* m_outputFunctions;
    MuteInFunction* m_muteIn = nullptr;
    MuteInWithoutAlertFunction* m_muteInWithoutAlert = nullptr;
    SynchInFunction* m_synchIn = nullptr;
    MuteOutFunction* m_muteOut = nullptr;
    SynchOutFunction* m_synchOut = nullptr;
    PingOutFunction* m_pingOut = nullptr;
    ReadyToPingFunction* m_readyToPing = nullptr;
};
