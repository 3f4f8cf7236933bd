/*
 * Drives the ping pulse output. While selected, each state goes to the output functions and a
 * rising state also starts the base class pulse. Deselecting forces the output low.
 */
#include "pingoutfunction.h"

#include "auxio/es_auxoutputfunctions.h"

PingOutFunction::PingOutFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup,
                                 QObject* parent)
    : AbstractPingingFunction(testScreenSetup, parent)
    , m_outputFunctions(outputFunctions)
{
}

void PingOutFunction::setSelected(bool selected)
{
    AbstractPingingFunction::setSelected(selected);
    if (!selected)
        m_outputFunctions->pingPulseStateChanged(false);
}

void PingOutFunction::setState(bool active)
{
    if (!m_selected)
        return;
    m_outputFunctions->pingPulseStateChanged(active);
    if (active)
        startPulse();
}
