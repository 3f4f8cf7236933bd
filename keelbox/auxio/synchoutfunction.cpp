/*
 * Drives the synch pulse output and sets whether the transceiver pings using a wait state. That
 * setting is yes only while this output is selected and no synch input is used. Every selection
 * change applies it again with the last synch-in flag it was given.
 */
#include "synchoutfunction.h"

#include "auxio/es_auxoutputfunctions.h"
#include "settings/estestscreensetup.h"

namespace
{
const int kYes = 0;
const int kNo = 1;
} // namespace

SynchOutFunction::SynchOutFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup,
                                   QObject* parent)
    : AbstractPingingFunction(testScreenSetup, parent)
    , m_outputFunctions(outputFunctions)
{
}

void SynchOutFunction::setSelected(bool selected)
{
    AbstractPingingFunction::setSelected(selected);
    if (!selected)
        m_outputFunctions->synchPulseStateChanged(false);
    // Example: selected with m_usingSynchIn false writes yes, and deselected writes no whatever
    // the flag.
    setIsUsingSynchIn(m_usingSynchIn);
}

void SynchOutFunction::setIsUsingSynchIn(bool is_using_synch_in)
{
    m_usingSynchIn = is_using_synch_in;
    ESTestScreenSetup* ts = testScreenSetup();
    // The flag is stored first, so a later selection change reuses it.
    ts->setPingingUsingWaitState(m_selected && !m_usingSynchIn ? kYes : kNo);
    ts->serializeSingleProperty(QStringLiteral("PingingUsingWaitState"));
}

void SynchOutFunction::setState(bool active)
{
    // Unlike the ready-to-ping output, a deselected synch output ignores edges completely.
    if (!m_selected)
        return;
    m_outputFunctions->synchPulseStateChanged(active);
    if (active)
        startPulse();
}
