#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"
#include "settings/noiseselftestresults.h"

// The noise self-test ("NoiseSelfTest"): the results per channel and frequency
// and a one-line verdict per channel.
class NoiseSelfTestContainer : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(QString, NoiseResultCH1,
             "type=value name=NoiseResultCH1 nameToDisplay=Ch_1_Noise: isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    ES_FIELD(QString, NoiseResultCH2,
             "type=value name=NoiseResultCH2 nameToDisplay=Ch_2_Noise: isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    ES_CHILD(NoiseSelfTestResults, NoiseTestResultsCh1FreqLow)
    ES_CHILD(NoiseSelfTestResults, NoiseTestResultsCh2FreqLow)
    ES_CHILD(NoiseSelfTestResults, NoiseTestResultsCh1FreqHigh)
    ES_CHILD(NoiseSelfTestResults, NoiseTestResultsCh2FreqHigh)
public:
    NoiseSelfTestContainer(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    NoiseSelfTestContainer();
    NoiseSelfTestContainer(const NoiseSelfTestContainer& other);

    // Computes the verdict of channel 1 or 2 into NoiseResultCH1 or
    // NoiseResultCH2: "-/-", "Good", "Poor" or "Bad", a blank and the time of
    // the test that gave the largest average noise. Other channels: nothing.
    void calculateNoiseStatus(int channel);
};
