#pragma once

#include "auxio/auxinputfunctions.h"

// The echo sounder's auxiliary input functions: acknowledging and silencing
// alerts through the alert list, and the synch and mute signals for the
// pinging functions.
class ES_AuxInputFunctions : public AuxInputFunctions
{
    Q_OBJECT
public:
    explicit ES_AuxInputFunctions(QObject* parent = nullptr);

public slots:
    void inputFunctionChanged(QString function_name, bool new_state) override;
    // Reports the assigned function and the input's state; a new assignment
    // first releases the old function.
    void currentFunctionChanged(QString const& new_fuction, bool state) override;

signals:
    void auxMuteSensorChanged(bool new_state);
    void auxMuteSensorWithoutAlertChanged(bool new_state);
    void auxSynchInChanged(bool new_state);
};
