/*
 * Declares the ping-pulse output function, which reports to the output functions it is given and
 * overrides selection and the state slot.
 */
#pragma once

#include "auxio/abstractpingingfunction.h"

class ES_AuxOutputFunctions;

// A pulse at every ping start.
class PingOutFunction : public AbstractPingingFunction
{
    Q_OBJECT
public:
    PingOutFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    void setSelected(bool selected) override;

public slots:
    void setState(bool active = true) override;

private:
    ES_AuxOutputFunctions* m_outputFunctions;
};
