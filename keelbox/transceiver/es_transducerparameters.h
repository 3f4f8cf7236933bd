#pragma once

#include <QObject>

class ES_transducerMeasuringParameters;
class ES_transducerSensorProperties;

// The parameter set a transducer measures with; owns its measuring parameters
// and sensor properties.
class ES_transducerParameters : public QObject
{
    Q_OBJECT
public:
    explicit ES_transducerParameters(QObject* parent = nullptr);
    ~ES_transducerParameters() override;

    int id() const { return m_id; }
    ES_transducerMeasuringParameters* transducerMeasuringParameters() const { return m_measuringParameters; }
    ES_transducerSensorProperties* transducerSensorProperties() const { return m_sensorProperties; }
    // Replace the pointer; the object replaced is not deleted.
    void setTransducerMeasuringParameters(ES_transducerMeasuringParameters* parameters);
    void setTransducerSensorProperties(ES_transducerSensorProperties* properties);

private:
    int m_id;
    ES_transducerMeasuringParameters* m_measuringParameters;
    ES_transducerSensorProperties* m_sensorProperties;
};
