/*
 * Builds a parameter set that creates its own measuring parameters, parented to it, and its own
 * sensor properties. When destroyed, it deletes whichever two pointers it holds; the setters swap
 * pointers without deleting.
 */
#include "es_transducerparameters.h"

#include "es_transducermeasuringparameters.h"
#include "es_transducersensorproperties.h"

ES_transducerParameters::ES_transducerParameters(QObject* parent)
    : QObject(parent)
    , m_measuringParameters(new ES_transducerMeasuringParameters(this))
    , m_sensorProperties(new ES_transducerSensorProperties)
{
    // The id is copied once here; later ID changes, or replacing the measuring parameters, leave
    // it unchanged.
    m_id = m_measuringParameters->ID();
}

ES_transducerParameters::~ES_transducerParameters()
{
    delete m_measuringParameters;
    delete m_sensorProperties;
}

void ES_transducerParameters::setTransducerMeasuringParameters(ES_transducerMeasuringParameters* parameters)
{
    m_measuringParameters = parameters;
}

void ES_transducerParameters::setTransducerSensorProperties(ES_transducerSensorProperties* properties)
{
    m_sensorProperties = properties;
}
