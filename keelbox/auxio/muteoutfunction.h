/*
 * Declares the mute-confirm output function. It keeps the output functions it reports to and
 * overrides selection and the state slot.
 */
#pragma once

#include "auxio/abstractpingingfunction.h"

class ES_AuxOutputFunctions;

// Confirms that the transceiver is muted.
class MuteOutFunction : public AbstractPingingFunction
{
    Q_OBJECT
public:
    // The output functions must outlive this object, since every selected state goes to them.
    MuteOutFunction(ES_AuxOutputFunctions* outputFunctions, ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    void setSelected(bool selected) override;

public slots:
    void setState(bool active = true) override;

private:
    ES_AuxOutputFunctions* m_outputFunctions;
};
