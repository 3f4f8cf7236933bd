/*
 * Keeps a straight line through two (depth, value) points and passes its value to the subclass's
 * setCalculatedValue. The value is taken at the transducer depth, or at the metres of the selected
 * range. Changing either point recomputes slope and offset and reapplies the line at the current
 * range. The depth points come from the frequency record through kept connections, which the
 * subclass drops when that record is exchanged. Depth updates are filtered by the depth and value
 * resolutions before anything is written.
 */
#include "autofunctions/linearautofunctions.h"

#include "settings/esruntime.h"
#include "settings/estransducerautofunctionssetup.h"

#include <QDebug>

#include <cstdlib>

void LinearAutoFunctions::setDepth1(double depth)
{
    // Each point setter recomputes the line first, so applyForCurrentRange uses the new slope and
    // offset.
    m_depth1 = float(depth);
    calculateSlopeAndOffset();
    applyForCurrentRange();
}

void LinearAutoFunctions::setDepth2(double depth)
{
    m_depth2 = float(depth);
    calculateSlopeAndOffset();
    applyForCurrentRange();
}

void LinearAutoFunctions::setDependantVariable1(int value)
{
    m_dependantVariable1 = value;
    calculateSlopeAndOffset();
    applyForCurrentRange();
}

void LinearAutoFunctions::setDependantVariable2(int value)
{
    m_dependantVariable2 = value;
    calculateSlopeAndOffset();
    applyForCurrentRange();
}

// Resolutions only filter later depth updates and trigger no recalculation.
void LinearAutoFunctions::setDepthResolution(double resolution)
{
    m_depthResolution = float(resolution);
}

void LinearAutoFunctions::setDependantVariableResolution(int resolution)
{
    m_dependantVariableResolution = resolution;
}

void LinearAutoFunctions::setDepthValuesAndCreateConnections()
{
    ESTransducerAutoFunctionsSetup* settings = frequencySetup();
    // Without a frequency record the previous depths, resolution and connections are left as they
    // are.
    if (!settings)
        return;
    m_depth1 = float(settings->getDepth1());
    m_depth2 = float(settings->getDepth2());
    m_depthResolution = float(settings->getDepthResolution());
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::Depth1Changed, this, &LinearAutoFunctions::setDepth1));
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::Depth2Changed, this, &LinearAutoFunctions::setDepth2));
    keep(connect(settings, &ESTransducerAutoFunctionsSetup::DepthResolutionChanged, this,
                 &LinearAutoFunctions::setDepthResolution));
}

void LinearAutoFunctions::calculateSlopeAndOffset()
{
    // Equal depths give no line: the last line stays in use.
    if (m_depth2 == m_depth1) {
        qDebug() << "LinearAutoFunctions: Depth1 equals Depth2, the last line is kept";
        return;
    }
    // For example, points (10 m, 200) and (50 m, 1000) give slope 20 and offset 0, so valueAt(30)
    // is 600.
    m_slope = float(m_dependantVariable2 - m_dependantVariable1) / (m_depth2 - m_depth1);
    // The offset is truncated to an int, so a fractional intercept is lost before valueAt adds the
    // slope term.
    m_offset = int(float(m_dependantVariable1) - m_depth1 * m_slope);
    m_hasLine = true;
}

void LinearAutoFunctions::depthChanged(double depth, bool force_recalculation)
{
    float d = float(depth);
    // Without a valid transducer depth, the metres of the current range are used instead.
    if (!m_runtime->propertyIsValid(QStringLiteral("DepthTransducer")))
        d = rangeInMeters(currentRange());
    // The difference is truncated to whole metres; for example, moving from 10.0 to 10.9 m counts
    // as 0 and is skipped unless forced.
    const int difference = std::abs(int(m_lastDepth - d));
    if (float(difference) < m_depthResolution && !force_recalculation)
        return;
    if (!m_autoFunctionsOn || !m_hasLine)
        return;
    // The last depth is updated only here, so skipped updates keep accumulating against the depth
    // last used.
    m_lastDepth = d;
    const int value = valueAt(d);
    // A new value is written only when it differs by more than the value resolution, or when
    // recalculation is forced.
    if (std::abs(m_calculatedValue - value) > m_dependantVariableResolution || force_recalculation) {
        m_calculatedValue = value;
        setCalculatedValue();
    }
}

void LinearAutoFunctions::rangeChanged(int range_index)
{
    if (!m_autoFunctionsOn || !m_hasLine)
        return;
    // A range change writes the line's value at the range's metres with no resolution filter.
    m_calculatedValue = valueAt(rangeInMeters(range_index));
    setCalculatedValue();
}
