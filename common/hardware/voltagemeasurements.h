#pragma once

#include <QString>

// The board's supply voltages from the processor's ADC, one industrial-I/O
// text file per channel, read on demand and scaled to volts.
//
// A reading that failed comes back as its sentinel (unscaled): -1000 when the
// channel file cannot be opened, -2000 when it holds no number. Such values
// are never a voltage; isValidMeasurement() tells them apart.
class VoltageMeasurements
{
public:
    enum MesuredVoltages { Voltage_24V = 0, Voltage_5V = 1, Voltage_3V3 = 2 };

    static constexpr float kFileNotReadable = -1000.0f;
    static constexpr float kNotANumber = -2000.0f;

    VoltageMeasurements();
    virtual ~VoltageMeasurements() = default;

    float read_ADC_resultFromFile(const QString& channel) const;
    float scale_24V_measuremnt(float raw) const;
    float scale_5V_measuremnt(float raw) const;
    float scale_3V3_measuremnt(float raw) const;

    float get_24V_Measurement() const;
    float get_5V_Measurement() const;
    float get_3V3_Measurement() const;
    // Readings are taken on demand.
    void readVoltages() { }
    float getVoltage(MesuredVoltages which) const;
    // Strictly inside nominal +- 5 %.
    bool isWithinLimits(MesuredVoltages which) const;

    static bool isValidMeasurement(float value);

private:
    float measure(const QString& channel, float divider) const;

    float m_adcScale = 3.3f / 4095.0f;
    QString m_channel24V = QStringLiteral("11");
    float m_divider24V = 12.020409f;
    QString m_channel5V = QStringLiteral("10");
    float m_divider5V = 2.0f;
    QString m_channel3V3 = QStringLiteral("6");
    float m_divider3V3 = 1.3316327f;
    QString m_pathPrefix = QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage");
    QString m_pathSuffix = QStringLiteral("_raw");
};
