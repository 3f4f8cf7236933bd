/*
 * Keeps the ready-to-ping output. Selecting turns it on and deselecting turns it off, any ping
 * edge turns it off, and setFinishedPing turns it on again. Neither of the last two checks
 * selection.
 */
#include "readytopingfunction.h"

#include "auxio/es_auxoutputfunctions.h"

ReadyToPingFunction::ReadyToPingFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup,
                                         QObject* parent)
    : AbstractPingingFunction(testScreenSetup, parent)
    , m_outputFunctions(outputFunctions)
{
}

void ReadyToPingFunction::setSelected(bool selected)
{
    AbstractPingingFunction::setSelected(selected);
    // The selection itself is the ready level, so a freshly selected output starts ready.
    m_outputFunctions->readyToPingStateChanged(selected);
}

void ReadyToPingFunction::setFinishedPing()
{
    // Sets the level without checking m_selected, so it also drives the output while deselected.
    m_outputFunctions->readyToPingStateChanged(true);
}

void ReadyToPingFunction::setState(bool)
{
    // Whatever the edge: a ping has started, so not ready.
    m_outputFunctions->readyToPingStateChanged(false);
}
