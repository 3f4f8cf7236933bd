/*
 * Handles the external synch input. Selecting with an alert choice stores the sensor-muted alert
 * setting and starts running mode, which makes the pinging sequence single pings. While running, a
 * rising edge fires one sequenced ping unless the sensor is muted. Stopping restores continuous
 * pinging only when neither selection flag is set, so a selected input keeps single pings.
 */
#include "synchinfunction.h"

#include "settings/estestscreensetup.h"
#include "transceiver/tka_200_transceiver.h"

#include <QTimer>

namespace
{
const int kYes = 0;
const int kNo = 1;
const int kContinous = 0;
const int kSinglePing = 1;
const int kNotMuted = 1;
} // namespace

SynchInFunction::SynchInFunction(TKA_200_Transceiver* transceiver, ESTestScreenSetup* testScreenSetup,
                                 QObject* parent)
    : AbstractPingingFunction(testScreenSetup, parent)
    , m_transceiver(transceiver)
    , m_runningTimer(new QTimer(this))
{
    // Started and restarted by the edges; its expiry is left unconnected, so a
    // running input stays running until it is deselected.
    m_runningTimer->setSingleShot(true);
    m_runningTimer->setInterval(kRunningMs);
}

void SynchInFunction::setSelected(bool selected)
{
    AbstractPingingFunction::setSelected(selected);
}

void SynchInFunction::setSelected(bool selected, bool withAlert)
{
    ESTestScreenSetup* ts = testScreenSetup();
    ts->setUseSensorMutedAlert(withAlert ? kYes : kNo);
    ts->serializeSingleProperty(QStringLiteral("UseSensorMutedAlert"));
    // Both flags are false after deselection, and that is what lets setFunctionRunning(false)
    // restore continuous pinging.
    m_selectedWithAlert = selected && withAlert;
    m_selectedWithoutAlert = selected && !withAlert;
    AbstractPingingFunction::setSelected(selected);
    // Deselecting calls setFunctionRunning(false) and selecting calls setFunctionRunning(true),
    // after the base class has recorded the selection.
    setFunctionRunning(selected);
}

void SynchInFunction::setFunctionRunning(bool running)
{
    m_running = running;
    ESTestScreenSetup* ts = testScreenSetup();
    int sequence = ts->getPingingSequence();
    if (running) {
        // Each start restarts the single-shot interval of kRunningMs, 2000 ms.
        m_runningTimer->start();
        sequence = kSinglePing;
    } else if (!m_selectedWithAlert && !m_selectedWithoutAlert) {
        m_runningTimer->stop();
        sequence = kContinous;
    }
    emit functionRunning(running);
    ts->setPingingSequence(sequence);
    ts->serializeSingleProperty(QStringLiteral("PingingSequence"));
}

void SynchInFunction::setState(bool active)
{
    // The edge that starts running is used up: it fires no ping.
    if (!m_running) {
        setFunctionRunning(true);
        return;
    }
    m_runningTimer->start();
    // A falling edge or a muted sensor only restarts the timer.
    if (active && testScreenSetup()->getSensorMute() == kNotMuted)
        m_transceiver->sequencedSinglePing();
}

void SynchInFunction::timeout()
{
    setFunctionRunning(false);
}
