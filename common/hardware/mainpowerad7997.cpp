/*
 * Converts the first two ADC results with the first-channel formula; a failed read leaves both
 * outputs untouched.
 */
#include "mainpowerad7997.h"

bool MainPowerAD7997::readAdc(bool* valid, float* volts)
{
    unsigned short results[AD7997::kChannels];
    if (!readResults(results))
        return false;
    volts[0] = convertVoltage_1(results[0]);
    volts[1] = convertVoltage_2(results[1]);
    valid[0] = validateVoltage_1(volts[0]);
    valid[1] = validateVoltage_2(volts[1]);
    return true;
}
