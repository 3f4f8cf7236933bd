#pragma once

#include "es_transducerhardwareaddress.h"

#include <QObject>

class ES_transducerParameters;

// One transducer of a transceiver: its id, where it is wired, and the
// parameter set it measures with (not owned).
class ES_transducerBase : public QObject
{
    Q_OBJECT
public:
    ES_transducerBase(ES_transducerHardwareAddress address, int transducer_id, QObject* parent = nullptr);

    int transducerID() const { return transducer_id; }
    ES_transducerParameters* transducerParameters() const { return m_transducerParameters; }
    ES_transducerHardwareAddress hardwareAddress() const { return m_hardwareAddress; }
    void setTransducerParameters(ES_transducerParameters* parameters) { m_transducerParameters = parameters; }
    void setHardwareAddress(const ES_transducerHardwareAddress& address) { m_hardwareAddress = address; }

    // Two-way travel time of sound over the sampled depth, in milliseconds.
    float getSoundTravelingTimeInMiliseconds() const;

Q_SIGNALS:
    void transducerMeasuringParamsChanged(int transducer_id);

private Q_SLOTS:
    void mesuringParametersChanged();

private:
    int transducer_id;
    ES_transducerHardwareAddress m_hardwareAddress;
    ES_transducerParameters* m_transducerParameters = nullptr;
};
