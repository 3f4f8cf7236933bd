#pragma once

// The external 8-channel 10-bit ADC on the I2C bus (address 0x20): supply
// and transmitter voltages, each with its conversion and valid range.
class AD7997
{
public:
    static constexpr int kChannels = 8;

    virtual ~AD7997() = default;

    // Keeps the bus descriptor, selects the chip and configures all channels.
    bool init(int fd);
    bool configureConversionAllCh(int fd);
    // True when the main supply (first result) is at most 540.
    bool isPowerOff();
    // Eight validity flags and eight voltages, channel 1 first.
    virtual bool readAdc(bool* valid, float* volts);

    static float convertVoltage_1(unsigned short value);
    static float convertVoltage_2(unsigned short value);
    static float convertVoltage_3(unsigned short value);
    static float convertVoltage_4(unsigned short value);
    static float convertVoltage_5(unsigned short value);
    static float convertVoltage_6(unsigned short value);
    static float convertVoltage_7(unsigned short value);
    static float convertVoltage_8(unsigned short value);
    static bool validateVoltage_1(float volts);
    static bool validateVoltage_2(float volts);
    static bool validateVoltage_3(float volts);
    static bool validateVoltage_4(float volts);
    static bool validateVoltage_5(float volts);
    static bool validateVoltage_6(float volts);
    static bool validateVoltage_7(float volts);
    static bool validateVoltage_8(float volts);

protected:
    virtual int slaveAddress() const { return 0x20; }
    // What readAdc writes when the chip cannot be selected.
    virtual const char* readAdcSlaveError() const { return kSlaveError; }
    bool selectSlave(const char* error);
    // Reads the results of all channels; false when the bus refused.
    bool readResults(unsigned short* results);

    static constexpr const char* kSlaveError = "ERROR, I2C ioctl error for AD7997";

    int m_fd = -1;
};
