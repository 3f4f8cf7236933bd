/*
 * Reads an eight-channel, 10-bit I2C ADC through BoardDeviceIo and turns its raw codes into
 * voltages, each channel with its own scale and accepted range. init must run first: it stores the
 * descriptor that every later call uses, sets the bus timeout, selects the chip and writes the
 * configuration register. Every read selects the slave again, then block-reads with the conversion
 * command. decode takes the 10-bit code out of each two-byte pair, and readAdc passes each code
 * through per-channel tables of conversion and validation functions.
 */
#include "ad7997.h"

#include "hardware/boarddeviceio.h"

#include <QDebug>

namespace
{
const quint8 kConfigurationRegister = 2;
const quint16 kAllChannels = 0xF00F;
const quint8 kConversionCommand = 0x70;
const int kPowerOffLimit = 540;

// Keeps the low four bits of the first byte as code bits 9..6 and the top six bits of the second
// byte as bits 5..0. Example: 0x0F, 0xFC gives (15 << 6) | 63 = 1023, the full-scale code.
unsigned short decode(unsigned char high, unsigned char low)
{
    return static_cast<unsigned short>(((high & 0x0F) << 6) | (low >> 2));
}

// Scales the code to 3.3 V full scale, then multiplies by the divider ratio over 3900. Example:
// code 1023 with divider 46900 gives 3.3 * 46900 / 3900 ≈ 39.7.
float supply(unsigned short value, float divider)
{
    return value * 3.3f / 1023.0f / 3900.0f * divider;
}

// Example: code 1023 gives 1000 * 3.3 / 60 / 0.043 ≈ 1279, which is above the 0 to 1000 range that
// validateVoltage_6..8 accept.
float transmitter(unsigned short value)
{
    return value * 1000.0f * 3.3f / 1023.0f / 60.0f / 0.043f;
}

bool within(float volts, float low, float high)
{
    return volts >= low && volts <= high;
}
} // namespace

bool AD7997::init(int fd)
{
    // Stored before selectSlave because selectSlave and every later read use m_fd, not the
    // argument.
    m_fd = fd;
    BoardDeviceIo::instance().i2cSetTimeout(fd, 1);
    if (!selectSlave(kSlaveError))
        return false;
    return configureConversionAllCh(fd);
}

bool AD7997::configureConversionAllCh(int fd)
{
    return BoardDeviceIo::instance().smbusWriteWordData(fd, kConfigurationRegister, kAllChannels);
}

bool AD7997::selectSlave(const char* error)
{
    // The address comes from the virtual slaveAddress(), so a subclass can move the chip to
    // another address.
    if (BoardDeviceIo::instance().i2cSelectSlave(m_fd, slaveAddress()))
        return true;
    qDebug() << error;
    return false;
}

bool AD7997::isPowerOff()
{
    if (!selectSlave(kSlaveError))
        return false;
    unsigned char bytes[2] = { 0, 0 };
    // Only two bytes are read, which is the first channel's result.
    const int count = BoardDeviceIo::instance().smbusReadI2cBlockData(m_fd, kConversionCommand, 2, bytes);
    // A bus error reports "not off", while a read that returns no bytes counts as power off. A
    // one-byte read decodes with the second byte still zero.
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    return decode(bytes[0], bytes[1]) <= kPowerOffLimit;
}

bool AD7997::readResults(unsigned short* results)
{
    if (!selectSlave(readAdcSlaveError()))
        return false;
    // A short read leaves zeros, never stale memory.
    unsigned char bytes[2 * kChannels] = {};
    if (BoardDeviceIo::instance().smbusReadI2cBlockData(m_fd, kConversionCommand, sizeof(bytes), bytes) < 0)
        return false;
    for (int channel = 0; channel < kChannels; ++channel)
        results[channel] = decode(bytes[2 * channel], bytes[2 * channel + 1]);
    return true;
}

bool AD7997::readAdc(bool* valid, float* volts)
{
    unsigned short results[kChannels];
    if (!readResults(results))
        return false;
    using Convert = float (*)(unsigned short);
    using Validate = bool (*)(float);
    // The tables are indexed by channel, so entry i must match channel i + 1. Being static, they
    // are built once for every call.
    static const Convert conversions[kChannels] = { convertVoltage_1, convertVoltage_2, convertVoltage_3,
        convertVoltage_4, convertVoltage_5, convertVoltage_6, convertVoltage_7, convertVoltage_8 };
    static const Validate checks[kChannels] = { validateVoltage_1, validateVoltage_2, validateVoltage_3,
        validateVoltage_4, validateVoltage_5, validateVoltage_6, validateVoltage_7, validateVoltage_8 };
    for (int channel = 0; channel < kChannels; ++channel) {
        volts[channel] = conversions[channel](results[channel]);
        valid[channel] = checks[channel](volts[channel]);
    }
    return true;
}

float AD7997::convertVoltage_1(unsigned short value)
{
    return supply(value, 46900.0f);
}
float AD7997::convertVoltage_2(unsigned short value)
{
    return supply(value, 7800.0f);
}
float AD7997::convertVoltage_3(unsigned short value)
{
    return supply(value, 7800.0f);
}
float AD7997::convertVoltage_4(unsigned short value)
{
    return supply(value, 7800.0f);
}
float AD7997::convertVoltage_5(unsigned short value)
{
    return supply(value, 5200.0f);
}
float AD7997::convertVoltage_6(unsigned short value)
{
    return transmitter(value);
}
float AD7997::convertVoltage_7(unsigned short value)
{
    return transmitter(value);
}
float AD7997::convertVoltage_8(unsigned short value)
{
    return transmitter(value);
}
bool AD7997::validateVoltage_1(float volts)
{
    return within(volts, 21.0f, 30.0f);
}
bool AD7997::validateVoltage_2(float volts)
{
    return within(volts, 5.23f, 5.78f);
}
bool AD7997::validateVoltage_3(float volts)
{
    return within(volts, 4.75f, 5.25f);
}
bool AD7997::validateVoltage_4(float volts)
{
    return within(volts, 3.75f, 6.25f);
}
bool AD7997::validateVoltage_5(float volts)
{
    return within(volts, 3.1f, 3.46f);
}
bool AD7997::validateVoltage_6(float volts)
{
    return within(volts, 0.0f, 1000.0f);
}
bool AD7997::validateVoltage_7(float volts)
{
    return within(volts, 0.0f, 1000.0f);
}
bool AD7997::validateVoltage_8(float volts)
{
    return within(volts, 0.0f, 1000.0f);
}
