/*
 * Implements the delayed announcement. Each setter passes through change, which drops equal values
 * and otherwise stores the value; when nothing is pending, it also arms a single-shot timer. When
 * the timer fires, emitChange emits instanceChanged with the object's id and clears the pending
 * flag. Ids come from a counter shared by all instances, and copyPropertiesFrom writes the members
 * directly, so it never arms the timer.
 */
#include "es_transducermeasuringparameters.h"

#include "settings/rangevaluefromenumcalculator.h"

#include <QTimer>

int ES_transducerMeasuringParameters::instance_counter = 0;

ES_transducerMeasuringParameters::ES_transducerMeasuringParameters(QObject* parent)
    : QObject(parent)
    , m_id(instance_counter++)
{
}

void ES_transducerMeasuringParameters::change(int& member, int value)
{
    if (member == value)
        return;
    member = value;
    if (!m_changePending)
        privateNotifierSlot();
}

void ES_transducerMeasuringParameters::changeRangeFromEnum(int index)
{
    m_range = RangeValueFromEnumCalculator::instance()->getValueInMeters(index, ScalesDepth_Meters);
    // The metres are refreshed before the comparison, so passing the same index still rereads the
    // range value.
    if (index == m_rangeIndex)
        return;
    m_rangeIndex = index;
    privateNotifierSlot();
}

void ES_transducerMeasuringParameters::copyPropertiesFrom(ES_transducerMeasuringParameters* other)
{
    // The id is taken over too, so both objects then announce with the same id; the range index
    // stays as it was.
    m_id = other->m_id;
    m_frequency = other->m_frequency;
    m_pulseWidth = other->m_pulseWidth;
    m_outputPower = other->m_outputPower;
    m_gain = other->m_gain;
    m_startingPositionOfSamples = other->m_startingPositionOfSamples;
    m_numberOfSamplingPoints = other->m_numberOfSamplingPoints;
    m_samplingResolution = other->m_samplingResolution;
    m_ultrasonicSpeed = other->m_ultrasonicSpeed;
    m_tka200TotalNumberOfSamplingPoints = other->m_tka200TotalNumberOfSamplingPoints;
    m_tka200OutputImpMatchCapacitor = other->m_tka200OutputImpMatchCapacitor;
    m_range = other->m_range;
}

void ES_transducerMeasuringParameters::privateNotifierSlot()
{
    m_changePending = true;
    // Each call its own announcement: a range change while one is pending makes a second.
    QTimer::singleShot(NotificationDelayMs, this, &ES_transducerMeasuringParameters::emitChange);
}

void ES_transducerMeasuringParameters::emitChange()
{
    Q_EMIT instanceChanged(m_id);
    // Cleared only after the emission, so a setter called by a directly connected receiver stores
    // its value without arming another announcement.
    m_changePending = false;
}
