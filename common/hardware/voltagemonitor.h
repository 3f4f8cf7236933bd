#pragma once

#include <QObject>

class ESRuntime;
class QTimer;
class SimpleConditionEvaluator;
class VoltageMeasurements;

// Watches the board's three supply voltages: publishes them every two seconds
// as runtime values and drives the "Display Voltage" alert condition from the
// 24 V supply, with three readings in a row needed to change its state.
class VoltageMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 10000;
    static constexpr int kIntervalMs = 2000;
    static constexpr float kLowLimit = 11.5f;
    static constexpr float kHighLimit = 12.0f;

    VoltageMonitor(VoltageMeasurements* measurements, ESRuntime* runtime, SimpleConditionEvaluator* evaluator,
        QObject* parent = nullptr);

    float get24V() const { return m_24V; }
    float get5V() const { return m_5V; }
    float get3V3() const { return m_3V3; }
    bool isVoltageOk() const { return m_voltageOk; }
    QTimer* timer() const { return m_timer; }

    void measureAndReportVoltages();
    void checkVoltages();

public slots:
    virtual void updateAlertConditionEvaluator();
    virtual void sysSpecificMeasureAndReportVoltages() { }
    virtual void sysSpecificCheckVoltages() { }

private slots:
    void measureReportAndCheck();

private:
    static float reported(float reading, float last, bool* valid);

    QTimer* m_timer = nullptr;
    VoltageMeasurements* m_measurements = nullptr;
    ESRuntime* m_runtime = nullptr;
    SimpleConditionEvaluator* m_evaluator = nullptr;
    float m_24V = 24.0f;
    float m_5V = 5.0f;
    float m_3V3 = 3.3f;
    // A failed 24 V read says nothing about the supply: it neither counts nor resets.
    bool m_24VValid = true;
    int m_lowCounter = 0;
    int m_highCounter = 0;
    int m_counterLimit = 3;
    bool m_voltageOk = true;
};
