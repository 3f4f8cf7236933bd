/*
 * Implements a transducer whose parameters start unset, so its travel time reads 0 until
 * setTransducerParameters attaches a set; the private slot re-announces a parameter change tagged
 * with this transducer's id.
 */
#include "es_transducerbase.h"

#include "es_transducermeasuringparameters.h"
#include "es_transducerparameters.h"

ES_transducerBase::ES_transducerBase(ES_transducerHardwareAddress address, int transducer_id, QObject* parent)
    : QObject(parent)
    , transducer_id(transducer_id)
    , m_hardwareAddress(address)
{
}

float ES_transducerBase::getSoundTravelingTimeInMiliseconds() const
{
    if (!m_transducerParameters)
        return 0.0f;
    const ES_transducerMeasuringParameters* p = m_transducerParameters->transducerMeasuringParameters();
    // Without a speed of sound there is no travel time (and no division by zero).
    if (p->UltrasonicSpeed() <= 0)
        return 0.0f;
    // With 1 cm resolution, 2500 points and 1500 m/s, 0.02 m times 2500 gives 50 m, and that times
    // 1000 over 1500 gives about 33.3 ms.
    return (2.0f * float(p->SamplingResolution()) / 100.0f) * float(p->NumberOfSamplingPoints()) * 1000.0f
        / float(p->UltrasonicSpeed());
}

void ES_transducerBase::mesuringParametersChanged()
{
    Q_EMIT transducerMeasuringParamsChanged(transducer_id);
}
