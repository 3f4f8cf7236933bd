#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

class ESSetup;
class ESRuntime;
class EsTransducerSetup;
class ESOptionsSetup;
class ESTestScreenSetup;
class ESTransducerAutoFunctionsSetup;
class SerializableClass;

// Base of every per-channel automatic function: it follows the transducer's
// model, frequency and range, the master switch and the active channel, and
// writes its results back like an operator's change.
class ESTransducerAutoFunctions : public QObject
{
    Q_OBJECT
public:
    ESTransducerAutoFunctions(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);

    virtual void destroyConnections() = 0;
    virtual void setValuesAndCreateConnections() = 0;
    virtual void setBottomDetected(bool detected);

    bool autoFunctionsOn() const { return m_autoFunctionsOn; }
    int channel() const { return m_channel; }
    int activeChannel() const { return m_activeChannel; }
    bool isActiveChannel() const { return m_activeChannel == m_channel; }
    float lastDepth() const { return m_lastDepth; }
    bool bottomDetected() const { return m_bottomDetected; }
    EsTransducerSetup* transducerSetup() const { return m_transducer; }

public slots:
    void setTransducerPartNumber(int part_number);
    void setTransducerFrequency(int frequency);
    virtual void setAutoFunctionsOnOff(int value);
    virtual void depthChanged(double depth, bool force_recalculation) = 0;
    void depthChanged(double depth) { depthChanged(depth, false); }
    virtual void rangeChanged(int range_index) = 0;
    virtual void activeChannelChanged(int channel);

protected:
    // The pulse-width and power record of the transducer's frequency.
    ESTransducerAutoFunctionsSetup* frequencySetup() const;
    float rangeInMeters(int range_index) const;
    int currentRange() const;
    void applyForCurrentRange() { rangeChanged(currentRange()); }
    // Sends a property that this function wrote to the peer program.
    static void publish(SerializableClass* settings, const QString& name);
    // An echogram event mark for a setting this function changed.
    static void emitMark(SerializableClass* settings, const QString& name, const QString& suffix);
    // Connections to the frequency record, dropped when it is exchanged.
    void keep(const QMetaObject::Connection& connection) { m_frequencyConnections.append(connection); }
    void dropFrequencyConnections();

    bool m_autoFunctionsOn = false;
    int m_channel = 1;
    ESSetup* m_setup = nullptr;
    ESRuntime* m_runtime = nullptr;
    EsTransducerSetup* m_transducer = nullptr;
    ESOptionsSetup* m_options = nullptr;
    int m_partNumber = 0;
    int m_sensorFrequency = 0;
    int m_activeChannel = 1;
    float m_lastDepth = 0.0f;
    bool m_bottomDetected = false;

private:
    QList<QMetaObject::Connection> m_frequencyConnections;
};
