#pragma once

#include "hardware/ad7997.h"

// The main power supply's ADC (I2C address 0x22): two supply inputs, both
// measured like the first channel of the general ADC.
class MainPowerAD7997 : public AD7997
{
public:
    static constexpr int kChannels = 2;

    // Two validity flags and two voltages.
    bool readAdc(bool* valid, float* volts) override;

    static float convertVoltage_1(unsigned short value) { return AD7997::convertVoltage_1(value); }
    static float convertVoltage_2(unsigned short value) { return AD7997::convertVoltage_1(value); }
    static bool validateVoltage_1(float volts) { return AD7997::validateVoltage_1(volts); }
    static bool validateVoltage_2(float volts) { return AD7997::validateVoltage_1(volts); }

protected:
    int slaveAddress() const override { return 0x22; }
    const char* readAdcSlaveError() const override { return "Main PWR ADC ERROR, I2C ioctl error for AD7997"; }
};
