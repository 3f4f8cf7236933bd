/*
 * Reads supply voltages from ADC result files. The first line of a channel's file is parsed as a
 * number and scaled by the ADC factor and that rail's divider. Read failures come back as distinct
 * sentinel values. isWithinLimits checks the result against a band of ±5% around the nominal rail.
 */
#include "voltagemeasurements.h"

#include "system/rootpath.h"

#include <QDebug>
#include <QFile>

VoltageMeasurements::VoltageMeasurements() = default;

float VoltageMeasurements::read_ADC_resultFromFile(const QString& channel) const
{
    // The path joins the prefix, the channel name and the suffix before it is resolved.
    const QString path = RootPath::resolve(m_pathPrefix + channel + m_pathSuffix);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Could not open ADC result file for reading";
        qDebug().noquote() << path;
        return kFileNotReadable;
    }
    // Only the first line counts; surrounding whitespace and the newline are trimmed before
    // parsing.
    const QString line = QString::fromLatin1(file.readLine()).trimmed();
    file.close();
    bool ok = false;
    const float raw = line.toFloat(&ok);
    return ok ? raw : kNotANumber;
}

// Unlike measure, these helpers scale any value they get, sentinels included.
float VoltageMeasurements::scale_24V_measuremnt(float raw) const
{
    return raw * m_adcScale * m_divider24V;
}

float VoltageMeasurements::scale_5V_measuremnt(float raw) const
{
    return raw * m_adcScale * m_divider5V;
}

float VoltageMeasurements::scale_3V3_measuremnt(float raw) const
{
    return raw * m_adcScale * m_divider3V3;
}

float VoltageMeasurements::measure(const QString& channel, float divider) const
{
    const float raw = read_ADC_resultFromFile(channel);
    // A failed read stays its sentinel: scaled, it would pass for a voltage.
    if (raw == kFileNotReadable || raw == kNotANumber)
        return raw;
    return raw * m_adcScale * divider;
}

float VoltageMeasurements::get_24V_Measurement() const
{
    return measure(m_channel24V, m_divider24V);
}

float VoltageMeasurements::get_5V_Measurement() const
{
    return measure(m_channel5V, m_divider5V);
}

float VoltageMeasurements::get_3V3_Measurement() const
{
    return measure(m_channel3V3, m_divider3V3);
}

float VoltageMeasurements::getVoltage(MesuredVoltages which) const
{
    switch (which) {
    case Voltage_24V:
        return get_24V_Measurement();
    case Voltage_5V:
        return get_5V_Measurement();
    case Voltage_3V3:
        return get_3V3_Measurement();
    }
    // Reached only for a value outside the enum.
    return kFileNotReadable;
}

bool VoltageMeasurements::isWithinLimits(MesuredVoltages which) const
{
    float low = 0.0f;
    float high = 0.0f;
    switch (which) {
    case Voltage_24V:
        // The bands are ±5% and exclude their bounds: 24 V ±1.2, 5 V ±0.25, 3.3 V ±0.165.
        low = 22.8f;
        high = 25.2f;
        break;
    case Voltage_5V:
        low = 4.75f;
        high = 5.25f;
        break;
    case Voltage_3V3:
        low = 3.135f;
        high = 3.465f;
        break;
    default:
        return false;
    }
    const float value = getVoltage(which);
    return value > low && value < high;
}

bool VoltageMeasurements::isValidMeasurement(float value)
{
    return value != kFileNotReadable && value != kNotANumber;
}
