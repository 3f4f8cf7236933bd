/*
 * Creates the seven pinging function objects and wires them up. The input functions' mute and
 * synch signals feed the input-side objects, and the transceiver's ping-starting, ping-finished
 * and mute signals feed the output-side objects. AUX setup changes re-run the selection checks,
 * which compare each AUX port's configured choice index against the constants below. The objects
 * are children of this object and are exposed through its accessors.
 */
#include "esauxpingingconnections.h"

#include "auxio/es_auxinputfunctions.h"
#include "auxio/es_auxoutputfunctions.h"
#include "auxio/muteinwithoutalertfunction.h"
#include "auxio/muteoutfunction.h"
#include "auxio/pingoutfunction.h"
#include "auxio/readytopingfunction.h"
#include "auxio/synchinfunction.h"
#include "auxio/synchoutfunction.h"
#include "settings/esauxsetup.h"
#include "transceiver/tka_200_transceiver.h"

namespace
{
// Choice indexes of the AUX setup lists.
const int kPingPlus = 1, kPingMinus = 2;
const int kSynchOutPlus = 17, kSynchOutMinus = 18;
const int kMuteConfirmPlus = 19, kMuteConfirmMinus = 20;
const int kReadyToPingPlus = 21, kReadyToPingMinus = 22;
// Relay 3 has its own list, so its mute-confirm index differs from outputs 1 and 2.
const int kRelayMuteConfirmPlus = 8;
// Input 4 choices: 6 to 9 are the four synch-in choices, and 10 to 13 the mute ones.
const int kSynchInPlus = 6, kSynchInMinus = 7, kSynchInNoAlrPlus = 8, kSynchInNoAlrMinus = 9;
const int kMuteInPlus = 10, kMuteInMinus = 11, kMuteNoAlrPlus = 12, kMuteNoAlrMinus = 13;
} // namespace

ESAuxPingingConnections::ESAuxPingingConnections(TKA_200_Transceiver* transceiver, ESTestScreenSetup* testScreenSetup,
                                                 ESAUXSetup* auxSetup, ES_AuxInputFunctions* inputFunctions,
                                                 ES_AuxOutputFunctions* outputFunctions, QObject* parent)
    : QObject(parent)
    , m_transceiver(transceiver)
    , m_testScreenSetup(testScreenSetup)
    , m_auxSetup(auxSetup)
    , m_inputFunctions(inputFunctions)
    , m_outputFunctions(outputFunctions)
{
    // The objects must exist before any connection is made, so this runs first.
    initPingingFunctions();
    createInputConnections();
    createOutputConnections();
    createAuxSetupConnections();
    // Marks outputs for the assignments present at start-up; later changes arrive through the
    // setup signals.
    evaluateSelectedOutputFunctions();
    // Tells the synch output whether synch-in is already running, since the functionRunning
    // connection can only report later changes.
    m_synchOut->setIsUsingSynchIn(m_synchIn->isRunning());
}

void ESAuxPingingConnections::initPingingFunctions()
{
    m_muteIn = new MuteInFunction(m_testScreenSetup, this);
    m_muteInWithoutAlert = new MuteInWithoutAlertFunction(m_testScreenSetup, this);
    m_synchIn = new SynchInFunction(m_transceiver, m_testScreenSetup, this);
    m_muteOut = new MuteOutFunction(m_outputFunctions, m_testScreenSetup, this);
    m_synchOut = new SynchOutFunction(m_outputFunctions, m_testScreenSetup, this);
    m_pingOut = new PingOutFunction(m_outputFunctions, m_testScreenSetup, this);
    m_readyToPing = new ReadyToPingFunction(m_outputFunctions, m_testScreenSetup, this);
}

void ESAuxPingingConnections::createInputConnections()
{
    // These are string-based connections, so a mismatched signature fails at run time with a
    // warning, not at compile time.
    connect(m_inputFunctions, SIGNAL(auxMuteSensorChanged(bool)), m_muteIn, SLOT(setState(bool)));
    connect(m_inputFunctions, SIGNAL(auxMuteSensorWithoutAlertChanged(bool)), m_muteInWithoutAlert,
            SLOT(setState(bool)));
    connect(m_inputFunctions, SIGNAL(auxSynchInChanged(bool)), m_synchIn, SLOT(setState(bool)));
}

void ESAuxPingingConnections::createOutputConnections()
{
    // pingStarting drives both the ping output and the ready-to-ping output through their default
    // setState(true).
    connect(m_transceiver, SIGNAL(pingStarting()), m_pingOut, SLOT(setState()));
    connect(m_transceiver, SIGNAL(pingFinished()), m_synchOut, SLOT(setState()));
    connect(m_transceiver, SIGNAL(muteConfirmed(bool)), m_muteOut, SLOT(setState(bool)));
    connect(m_synchIn, SIGNAL(functionRunning(bool)), m_synchOut, SLOT(setIsUsingSynchIn(bool)));
    connect(m_transceiver, SIGNAL(pingStarting()), m_readyToPing, SLOT(setState()));
    // A finished ping triggers the synch output and lets ready-to-ping handle the end of the ping.
    connect(m_transceiver, SIGNAL(pingFinished()), m_readyToPing, SLOT(setFinishedPing()));
}

void ESAuxPingingConnections::createAuxSetupConnections()
{
    connect(m_auxSetup, SIGNAL(AuxOutput1Changed(int)), this, SLOT(evaluateSelectedOutputFunctions()));
    connect(m_auxSetup, SIGNAL(AuxOutput2Changed(int)), this, SLOT(evaluateSelectedOutputFunctions()));
    connect(m_auxSetup, SIGNAL(AuxOutput3RelayChanged(int)), this, SLOT(evaluateSelectedOutputFunctions()));
    connect(m_auxSetup, SIGNAL(AuxInput4Changed(int)), this, SLOT(evaluateSelectedInputFunctions()));
}

bool ESAuxPingingConnections::eitherOutputIs(std::initializer_list<int> choices) const
{
    for (int choice : choices) {
        if (m_auxSetup->getAuxOutput1() == choice || m_auxSetup->getAuxOutput2() == choice)
            return true;
    }
    return false;
}

void ESAuxPingingConnections::evaluateSelectedOutputFunctions()
{
    // Mute confirmation is the only function also checked on the relay.
    m_muteOut->setSelected(eitherOutputIs({ kMuteConfirmPlus, kMuteConfirmMinus })
                           || m_auxSetup->getAuxOutput3Relay() == kRelayMuteConfirmPlus);
    m_synchOut->setSelected(eitherOutputIs({ kSynchOutPlus, kSynchOutMinus }));
    m_pingOut->setSelected(eitherOutputIs({ kPingPlus, kPingMinus }));
    m_readyToPing->setSelected(eitherOutputIs({ kReadyToPingPlus, kReadyToPingMinus }));
}

void ESAuxPingingConnections::evaluateSelectedInputFunctions()
{
    const int input = m_auxSetup->getAuxInput4();
    // For example, choice 8 (kSynchInNoAlrPlus) selects synch-in with false as the second
    // argument, while 6 or 7 pass true.
    if (input == kSynchInPlus || input == kSynchInMinus)
        m_synchIn->setSelected(true, true);
    else if (input == kSynchInNoAlrPlus || input == kSynchInNoAlrMinus)
        m_synchIn->setSelected(true, false);
    else
        m_synchIn->setSelected(false, false);
    m_muteIn->setSelected(input == kMuteInPlus || input == kMuteInMinus);
    m_muteInWithoutAlert->setSelected(input == kMuteNoAlrPlus || input == kMuteNoAlrMinus);
}
