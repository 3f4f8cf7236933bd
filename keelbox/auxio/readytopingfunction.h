#pragma once

#include "auxio/abstractpingingfunction.h"

class ES_AuxOutputFunctions;

// Off while a ping runs, on when the transceiver is ready for the next.
class ReadyToPingFunction : public AbstractPingingFunction
{
    Q_OBJECT
public:
    ReadyToPingFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    void setSelected(bool selected) override;

public slots:
    void setFinishedPing();
    void setState(bool active = true) override;

private:
    ES_AuxOutputFunctions* m_outputFunctions;
};
