#pragma once

#include "auxio/abstractpingingfunction.h"

class ES_AuxOutputFunctions;

// A pulse at every ping end; with it and no synch input running, the transceiver waits before each ping.
class SynchOutFunction : public AbstractPingingFunction
{
    Q_OBJECT
public:
    SynchOutFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    void setSelected(bool selected) override;

public slots:
    void setIsUsingSynchIn(bool is_using_synch_in);
    void setState(bool active = true) override;

private:
    ES_AuxOutputFunctions* m_outputFunctions;
    bool m_usingSynchIn = false;
};
