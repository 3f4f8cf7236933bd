/*
 * Passes the mute state to the output functions' mute-confirm handler, but only while selected.
 * Deselecting leaves the confirm output at its last level.
 */
#include "muteoutfunction.h"

#include "auxio/es_auxoutputfunctions.h"

MuteOutFunction::MuteOutFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup,
                                 QObject* parent)
    : AbstractPingingFunction(testScreenSetup, parent)
    , m_outputFunctions(outputFunctions)
{
}

void MuteOutFunction::setSelected(bool selected)
{
    AbstractPingingFunction::setSelected(selected);
}

void MuteOutFunction::setState(bool active)
{
    // A state that arrives while deselected is dropped, not held for later.
    if (m_selected)
        m_outputFunctions->muteConfirmStateChanged(active);
}
