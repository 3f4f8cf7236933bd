/*
 * Sets the sensor pulse width from the range. Indices up to 1 use a fixed short-range value;
 * higher indices use the line from LinearAutoFunctions at the range's metres. Either result is
 * capped at 3000. The points, the resolution and the short-range value come from the frequency
 * record through kept connections. Either the master switch or the separate pulse-width option
 * enables the function, and every value written is published.
 */
#include "autofunctions/pulsewidthautofunction.h"

#include "settings/esoptionssetup.h"
#include "settings/estransducerautofunctionssetup.h"
#include "settings/estransducersetup.h"

#include <algorithm>

namespace {
const int kMaxPulseWidth = 3000;
const int kLastShortRange = 1; // 10 m
}

PulseWidthAutoFunction::PulseWidthAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent)
    : LinearAutoFunctions(setup, runtime, channel, parent)
{
    // An option value of 0 means on.
    m_pulseWidthAutoOn = m_options->getPulseWidthAutoFunction() == 0;
    setValuesAndCreateConnections();
    // Toggling the option reapplies the current range, so turning it on takes effect at once.
    connect(m_options, &ESOptionsSetup::PulseWidthAutoFunctionChanged, this, [this](int value) {
        m_pulseWidthAutoOn = value == 0;
        applyForCurrentRange();
    });
}

void PulseWidthAutoFunction::setValuesAndCreateConnections()
{
    // The depths are loaded first, so calculateSlopeAndOffset below combines the new depths with
    // the new pulse widths.
    setDepthValuesAndCreateConnections();
    ESTransducerAutoFunctionsSetup* settings = frequencySetup();
    if (!settings)
        return;
    m_dependantVariable1 = settings->getPulseWidth1();
    m_dependantVariable2 = settings->getPulseWidth2();
    m_dependantVariableResolution = settings->getPulseWidthResolution();
    m_pulseWidthAtLessThan20m = settings->getPulseWidthAtLessThan20m();
    // The fields above are assigned directly rather than through the setters, so the line is
    // recomputed here by hand.
    calculateSlopeAndOffset();
    applyForCurrentRange();
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::PulseWidth1Changed, this,
                 &PulseWidthAutoFunction::setDependantVariable1));
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::PulseWidth2Changed, this,
                 &PulseWidthAutoFunction::setDependantVariable2));
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::PulseWidthResolutionChanged, this,
                 &PulseWidthAutoFunction::setDependantVariableResolution));
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::PulseWidthAtLessThan20mChanged, this,
                 &PulseWidthAutoFunction::setPulseWidthAtLessThan20m));
}

void PulseWidthAutoFunction::destroyConnections()
{
    destroyDepthConnections();
}

void PulseWidthAutoFunction::setPulseWidthAtLessThan20m(int pulse_width)
{
    m_pulseWidthAtLessThan20m = pulse_width;
    applyForCurrentRange();
}

void PulseWidthAutoFunction::rangeChanged(int range_index)
{
    // Either switch alone keeps the pulse width automatic.
    if (!m_autoFunctionsOn && !m_pulseWidthAutoOn)
        return;
    int value = m_pulseWidthAtLessThan20m;
    // Above index 1 a line is required; without one, nothing is written.
    if (range_index > kLastShortRange) {
        if (!m_hasLine)
            return;
        value = valueAt(rangeInMeters(range_index));
    }
    // The short-range value is capped as well; for example, a line value of 3400 writes 3000.
    m_calculatedValue = std::min(value, kMaxPulseWidth);
    setCalculatedValue();
}

void PulseWidthAutoFunction::setCalculatedValue()
{
    m_transducer->setSensorPulseWidth(m_calculatedValue);
    publish(m_transducer, QStringLiteral("SensorPulseWidth"));
}
