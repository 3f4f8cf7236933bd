/*
 * Picks which of a point's three speed pairs feeds RealStw and MeasStw, and keeps the choice
 * current as pairs change. The own setters store and announce the value first, then either copy it
 * into the pair in use or run updateCurrentlyUsedPointSource() again. They recompute only when
 * their pair is in use or selected. m_used_source records the pair in use, and it can differ from
 * PointSource.
 */
#include "speedcalibrationpoint.h"

namespace {
// Speeds at or below this count as not measured.
constexpr double kMeasuredSpeedThreshold = 0.001;

// Both speeds must be strictly above 0.001 kn; 0.0 in either one means the pair is unused.
bool bothMeasured(double real, double measured)
{
    return real > kMeasuredSpeedThreshold && measured > kMeasuredSpeedThreshold;
}
} // namespace

SpeedCalibrationPoint::SpeedCalibrationPoint(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Every value but default and manual selects the sea-trial pair.
bool SpeedCalibrationPoint::seaTestSelected() const
{
    return m_PointSource != DefaultSource && m_PointSource != ManualSource;
}

void SpeedCalibrationPoint::updateCurrentlyUsedPointSource()
{
    // Starting from default means any failed check falls back to the default pair. For example,
    // PointSource Manual with ManRealStw 5.0 and ManMeasStw 0.0 gives the default pair.
    m_used_source = DefaultSource;
    if (m_PointSource == ManualSource) {
        if (bothMeasured(m_ManRealStw, m_ManMeasStw))
            m_used_source = ManualSource;
    } else if (seaTestSelected()) {
        // Status 0 is NotDone by the enum list, so any other status, Poor and Bad included, counts
        // as done.
        if (m_StResultStatus != 0 && bothMeasured(m_StRealStw, m_StMeasStw))
            m_used_source = SeaTestSource;
    }
    // The pair goes through the public setters, so RealStw and MeasStw announce their new values.
    switch (m_used_source) {
    case ManualSource:
        setRealStw(m_ManRealStw);
        setMeasStw(m_ManMeasStw);
        break;
    case SeaTestSource:
        setRealStw(m_StRealStw);
        setMeasStw(m_StMeasStw);
        break;
    default:
        setRealStw(m_DefRealStw);
        setMeasStw(m_DefMeasStw);
        break;
    }
}

void SpeedCalibrationPoint::refreshIf(bool affected)
{
    // Lets each setter recompute only when its change can alter the choice.
    if (affected)
        updateCurrentlyUsedPointSource();
}

void SpeedCalibrationPoint::setPointSource(const int& value)
{
    m_PointSource = value;
    emit PointSourceChanged(value);
    // Announced before the recompute, so listeners see the new source before the new pair.
    updateCurrentlyUsedPointSource();
}

void SpeedCalibrationPoint::setDefRealStw(const double& value)
{
    m_DefRealStw = value;
    emit DefRealStwChanged(value);
    // The default pair never depends on its own values for selection, so a plain copy is enough
    // and no recompute is needed.
    if (m_used_source == DefaultSource)
        setRealStw(value);
}

void SpeedCalibrationPoint::setDefMeasStw(const double& value)
{
    m_DefMeasStw = value;
    emit DefMeasStwChanged(value);
    if (m_used_source == DefaultSource)
        setMeasStw(value);
}

void SpeedCalibrationPoint::setStRealStw(const double& value)
{
    m_StRealStw = value;
    emit StRealStwChanged(value);
    // Recomputes when sea trial is in use or selected: a pair that becomes measured can take over
    // from default, and one that drops to 0 falls back.
    refreshIf(m_used_source == SeaTestSource || seaTestSelected());
}

void SpeedCalibrationPoint::setStMeasStw(const double& value)
{
    m_StMeasStw = value;
    emit StMeasStwChanged(value);
    refreshIf(m_used_source == SeaTestSource || seaTestSelected());
}

void SpeedCalibrationPoint::setStResultStatus(const int& value)
{
    m_StResultStatus = value;
    emit StResultStatusChanged(value);
    // StMeasOffsetDeg is announced again with its unchanged value whenever the status changes.
    emit StMeasOffsetDegChanged(m_StMeasOffsetDeg);
    refreshIf(m_used_source == SeaTestSource || seaTestSelected());
}

void SpeedCalibrationPoint::setManRealStw(const double& value)
{
    m_ManRealStw = value;
    emit ManRealStwChanged(value);
    // Same rule for the manual pair: recompute when it is in use or selected.
    refreshIf(m_used_source == ManualSource || m_PointSource == ManualSource);
}

void SpeedCalibrationPoint::setManMeasStw(const double& value)
{
    m_ManMeasStw = value;
    emit ManMeasStwChanged(value);
    refreshIf(m_used_source == ManualSource || m_PointSource == ManualSource);
}
