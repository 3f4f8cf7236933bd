/*
 * Declares a measuring parameter set with eleven integers published as stored Qt properties, so
 * they can be saved and restored by name, and a range in metres with its index kept outside them.
 * Writes through the property system announce nothing: ten properties are MEMBER properties
 * without NOTIFY, which assign the field directly, and ID writes through setIDSilently. Only the
 * public setters and changeRangeFromEnum lead to instanceChanged.
 */
#pragma once

#include <QObject>

// The parameters one measurement of a transducer is taken with. Every change
// made through the setters is announced once, 250 ms after the first one, as
// a request to send new parameters to the transceiver.
class ES_transducerMeasuringParameters : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int ID READ ID WRITE setIDSilently STORED true)
    Q_PROPERTY(int Frequency MEMBER m_frequency STORED true)
    Q_PROPERTY(int PulseWidth MEMBER m_pulseWidth STORED true)
    Q_PROPERTY(int OutputPower MEMBER m_outputPower STORED true)
    Q_PROPERTY(int Gain MEMBER m_gain STORED true)
    Q_PROPERTY(int StartingPositionOfSamples MEMBER m_startingPositionOfSamples STORED true)
    Q_PROPERTY(int NumberOfSamplingPoints MEMBER m_numberOfSamplingPoints STORED true)
    Q_PROPERTY(int SamplingResolution MEMBER m_samplingResolution STORED true)
    Q_PROPERTY(int UltrasonicSpeed MEMBER m_ultrasonicSpeed STORED true)
    Q_PROPERTY(int TKA200_TotalNumberOfSamplingPoints MEMBER m_tka200TotalNumberOfSamplingPoints STORED true)
    Q_PROPERTY(int TKA200_OutputImpMatchCapacitor MEMBER m_tka200OutputImpMatchCapacitor STORED true)

public:
    // Default for both NumberOfSamplingPoints and TKA200_TotalNumberOfSamplingPoints.
    static const int numberOfSamples = 2500;
    static const int NotificationDelayMs = 250;

    explicit ES_transducerMeasuringParameters(QObject* parent = nullptr);

    int ID() const { return m_id; }
    int Frequency() const { return m_frequency; }
    int PulseWidth() const { return m_pulseWidth; }
    int OutputPower() const { return m_outputPower; }
    int Gain() const { return m_gain; }
    int StartingPositionOfSamples() const { return m_startingPositionOfSamples; }
    int NumberOfSamplingPoints() const { return m_numberOfSamplingPoints; }
    int SamplingResolution() const { return m_samplingResolution; }
    int UltrasonicSpeed() const { return m_ultrasonicSpeed; }
    int TKA200_TotalNumberOfSamplingPoints() const { return m_tka200TotalNumberOfSamplingPoints; }
    int TKA200_OutputImpMatchCapacitor() const { return m_tka200OutputImpMatchCapacitor; }

    // Unlike a write to the ID property, this goes through change and so is announced.
    void setID(int value) { change(m_id, value); }
    void setFrequency(int value) { change(m_frequency, value); }
    void setPulseWidth(int value) { change(m_pulseWidth, value); }
    void setOutputPower(int value) { change(m_outputPower, value); }
    void setGain(int value) { change(m_gain, value); }
    void setStartingPositionOfSamples(int value) { change(m_startingPositionOfSamples, value); }
    void setNumberOfSamplingPoints(int value) { change(m_numberOfSamplingPoints, value); }
    void setSamplingResolution(int value) { change(m_samplingResolution, value); }
    void setUltrasonicSpeed(int value) { change(m_ultrasonicSpeed, value); }
    void setTKA200_TotalNumberOfSamplingPoints(int value) { change(m_tka200TotalNumberOfSamplingPoints, value); }
    void setTKA200_OutputImpMatchCapacitor(int value) { change(m_tka200OutputImpMatchCapacitor, value); }

    // Range from the index of the transducer setup's Range list; a new index is always announced.
    void changeRangeFromEnum(int index);
    float range() const { return m_range; }
    int rangeIndex() const { return m_rangeIndex; }

    // Takes over the eleven values (ID included) and the range in metres, silently.
    void copyPropertiesFrom(ES_transducerMeasuringParameters* other);

    // True from the first change until the timer's emitChange has run.
    bool isChangePending() const { return m_changePending; }

Q_SIGNALS:
    // Carries m_id, which is the instance counter value unless ID was set or copied since.
    void instanceChanged(int transducer_id);

private Q_SLOTS:
    void privateNotifierSlot();
    void emitChange();

private:
    void change(int& member, int value);
    // Used as the ID property's WRITE; it neither compares nor schedules.
    void setIDSilently(int value) { m_id = value; }

    static int instance_counter;

    // Taken from instance_counter in the constructor.
    int m_id;
    int m_frequency = 0;
    int m_pulseWidth = 200;
    int m_outputPower = 1000;
    int m_gain = 0;
    int m_startingPositionOfSamples = 60;
    int m_numberOfSamplingPoints = numberOfSamples;
    int m_samplingResolution = 1;
    // With the defaults of resolution 1, 2500 points and speed 1500, ES_transducerBase reports a
    // travel time of about 33.3 ms.
    int m_ultrasonicSpeed = 1500;
    int m_tka200TotalNumberOfSamplingPoints = numberOfSamples;
    int m_tka200OutputImpMatchCapacitor = 0;
    bool m_changePending = false;
    // Only changeRangeFromEnum and copyPropertiesFrom change the range; it starts at 10 m with
    // index 1.
    float m_range = 10.0f;
    int m_rangeIndex = 1;
};
