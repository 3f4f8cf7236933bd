/*
 * Picks the transducer's output power from five per-range values held in its frequency record, and
 * keeps them current through kept connections. The constructor loads the values and applies them
 * at once. When the frequency record is exchanged, destroyConnections must run before
 * setValuesAndCreateConnections. Each write is capped by the transducer's maximum and published.
 * The echogram is marked only when the value actually changed.
 */
#include "autofunctions/powerautofunction.h"

#include "settings/estransducerautofunctionssetup.h"
#include "settings/estransducersetup.h"

#include <QDebug>

#include <algorithm>

PowerAutoFunction::PowerAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent)
    : ESTransducerAutoFunctions(setup, runtime, channel, parent)
{
    setValuesAndCreateConnections();
}

void PowerAutoFunction::setValuesAndCreateConnections()
{
    ESTransducerAutoFunctionsSetup* settings = frequencySetup();
    // Without a frequency record the five values keep their earlier contents, which are zero at
    // construction.
    if (!settings)
        return;
    m_powerAtLessThan20m = settings->getPowerAtLessThan20m();
    m_powerAt20m = settings->getPowerAt20m();
    m_powerAt50m = settings->getPowerAt50m();
    m_powerAt100m = settings->getPowerAt100m();
    m_powerAtMoreThan100m = settings->getPowerAtMoreThan100m();
    // The loaded table is applied at once, before its change signals are connected.
    applyForCurrentRange();
    using S = ESTransducerAutoFunctionsSetup;
    keep(connect(settings, &S::PowerAtLessThan20mChanged, this, &PowerAutoFunction::setPowerAtLessThan20m));
    keep(connect(settings, &S::PowerAt20mChanged, this, &PowerAutoFunction::setPowerAt20m));
    keep(connect(settings, &S::PowerAt50mChanged, this, &PowerAutoFunction::setPowerAt50m));
    keep(connect(settings, &S::PowerAt100mChanged, this, &PowerAutoFunction::setPowerAt100m));
    keep(connect(settings, &S::PowerAtMoreThan100mChanged, this, &PowerAutoFunction::setPowerAtMoreThan100m));
}

void PowerAutoFunction::destroyConnections()
{
    dropFrequencyConnections();
}

void PowerAutoFunction::depthChanged(double, bool)
{
    qDebug() << "PowerAutoFunction::depthChanged() is not implemented!";
}

void PowerAutoFunction::rangeChanged(int range_index)
{
    if (!m_autoFunctionsOn)
        return;
    // Indices 0 and 1 use the shallow value, 2 the 20 m value, 3 the 50 m value, 4 the 100 m
    // value, and any higher or negative-free remainder above 4 the deepest value.
    int power = m_powerAtMoreThan100m;
    if (range_index <= 1)
        power = m_powerAtLessThan20m;
    else if (range_index == 2)
        power = m_powerAt20m;
    else if (range_index == 3)
        power = m_powerAt50m;
    else if (range_index == 4)
        power = m_powerAt100m;
    setCalculatedPower(power);
}

void PowerAutoFunction::setCalculatedPower(int power)
{
    // For example, a table value of 80 with a maximum of 60 writes 60.
    const int value = std::min(power, m_transducer->getMaxPowerPercentage());
    const int old = m_transducer->getPowerPercentage();
    // The setter's own mark is bypassed. A mark with the "_auto" suffix is emitted only on a real
    // change, while publishing happens on every call.
    m_transducer->setPowerPercentage_WithoutMarkSignal(value);
    if (value != old)
        emitMark(m_transducer, QStringLiteral("PowerPercentage"), QStringLiteral("_auto"));
    publish(m_transducer, QStringLiteral("PowerPercentage"));
}
