/*
 * Samples the three supplies on a timer that starts only after a start delay. Each tick reads all
 * three values, keeps the last good value when a read fails, and publishes values and validity to
 * the runtime. It then runs a debounced check of the 24 V reading that sets the alert condition.
 * Subclasses add their own measuring and checking through the two virtual hooks, which run between
 * the common steps.
 */
#include "voltagemonitor.h"

#include "alerts/simpleconditionevaluator.h"
#include "hardware/voltagemeasurements.h"
#include "settings/esruntime.h"

#include <QTimer>

VoltageMonitor::VoltageMonitor(VoltageMeasurements* measurements, ESRuntime* runtime,
    SimpleConditionEvaluator* evaluator, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_measurements(measurements)
    , m_runtime(runtime)
    , m_evaluator(evaluator)
{
    m_timer->setInterval(kIntervalMs);
    // Every timeout runs the whole cycle, once every kIntervalMs (2000 ms).
    connect(m_timer, &QTimer::timeout, this, &VoltageMonitor::measureReportAndCheck);
    // The supplies settle after power-up before the first look.
    QTimer::singleShot(kStartDelayMs, m_timer, qOverload<>(&QTimer::start));
}

void VoltageMonitor::measureReportAndCheck()
{
    measureAndReportVoltages();
    sysSpecificMeasureAndReportVoltages();
    // Must follow the measuring step, because it reads the m_24VValid flag that this tick's
    // measurement just set.
    checkVoltages();
    sysSpecificCheckVoltages();
    updateAlertConditionEvaluator();
}

// A failed read keeps the last value and is reported invalid, so that its
// sentinel never passes for a (negative) voltage.
float VoltageMonitor::reported(float reading, float last, bool* valid)
{
    *valid = VoltageMeasurements::isValidMeasurement(reading);
    return *valid ? reading : last;
}

void VoltageMonitor::measureAndReportVoltages()
{
    m_measurements->readVoltages();
    bool valid3V3 = false;
    bool valid5V = false;
    m_3V3 = reported(m_measurements->get_3V3_Measurement(), m_3V3, &valid3V3);
    m_5V = reported(m_measurements->get_5V_Measurement(), m_5V, &valid5V);
    // The 24 V validity is kept in a member, unlike the other two, because checkVoltages reads it.
    m_24V = reported(m_measurements->get_24V_Measurement(), m_24V, &m_24VValid);
    if (!m_runtime)
        return;
    m_runtime->setCu3V3(m_3V3);
    m_runtime->setCu5V(m_5V);
    m_runtime->setCu24V(m_24V);
    m_runtime->setPropertyValid(QStringLiteral("Cu3V3"), valid3V3);
    m_runtime->setPropertyValid(QStringLiteral("Cu5V"), valid5V);
    m_runtime->setPropertyValid(QStringLiteral("Cu24V"), m_24VValid);
}

void VoltageMonitor::checkVoltages()
{
    if (!m_evaluator || !m_24VValid)
        return;
    // Values between kLowLimit and kHighLimit (11.5 to 12.0) change neither counter. For example,
    // readings 11.2, 11.3, 11.1 make m_voltageOk false on the third, while a reading of 12.5 in
    // between resets the low count to 0.
    if (m_24V < kLowLimit) {
        ++m_lowCounter;
        m_highCounter = 0;
        if (m_lowCounter >= m_counterLimit) {
            m_voltageOk = false;
            m_lowCounter = 0;
        }
    } else if (m_24V > kHighLimit) {
        ++m_highCounter;
        m_lowCounter = 0;
        if (m_highCounter >= m_counterLimit) {
            m_voltageOk = true;
            m_highCounter = 0;
        }
    }
}

void VoltageMonitor::updateAlertConditionEvaluator()
{
    if (!m_evaluator)
        return;
    if (m_voltageOk) {
        m_evaluator->setConditionStateNormal(true);
        return;
    }
    // The alert text is set before the state turns abnormal.
    m_evaluator->changeAlertText(QStringLiteral("Display Voltage"));
    m_evaluator->setConditionStateNormal(false);
}
