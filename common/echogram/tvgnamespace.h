#pragma once

#include <vector>

// Transmit frequency of a transducer, as the list position of the
// "SensorFrequency" setting ("200;50").
enum enum_SensorFrequency : int { Frequency200kHz = 0, Frequency50kHz = 1 };

// Time-varied gain: makes up for spreading and absorption losses along the
// range and divides by the receiver gain, or undoes that. Samples of
// 0xFFFFFFFF are markers and are never scaled; a scaled sample stays below.
namespace TvgNamespace {

float alphaFromFrequencyAndTemperature(enum_SensorFrequency frequency, float temperature);

void applyTvgToMeasurement_3(std::vector<unsigned int>& samples, int resolution, float tvg,
                             enum_SensorFrequency frequency, float gain);

unsigned int removeTvg(unsigned int value, float range, float tvg, enum_SensorFrequency frequency,
                       float gain);

void removeTvgFromMeasurement(const std::vector<unsigned int>& in, std::vector<unsigned short>& out,
                              int resolution, float tvg, enum_SensorFrequency frequency, float gain);

std::vector<unsigned short> calculateExpectedSignalAmplitudes(int count, float range, float levelDb,
                                                              float amplitude, float factor, float gain,
                                                              float tvg, enum_SensorFrequency frequency);

} // namespace TvgNamespace
