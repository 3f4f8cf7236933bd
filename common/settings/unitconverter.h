#pragma once

// Single-step conversions between the units of speeds, lengths and distances,
// computed in single precision in the order written, plus the fixed-point and
// angle helpers.
class UnitConverter
{
public:
    static constexpr float METERS_IN_NAUTICAL_MILE = 1852.0f;
    static constexpr float METERS_IN_MILE = 1609.344f;
    static constexpr float METERS_IN_KILOMETRE = 1000.0f;
    static constexpr float METERS_IN_FOOT = 0.3048f;
    static constexpr float METERS_IN_FATHOM = 1.8288f;
    static constexpr float KILOMETRES_IN_NAUTICAL_MILE = 1.852f;
    static constexpr float KILOMETRES_IN_MILE = 1.609344f;
    static constexpr float MILES_IN_NAUTICAL_MILE = 1.15078f;
    static constexpr float SECONDS_IN_HOUR = 3600.0f;
    static constexpr float MILI_SECONDS_IN_HOUR = 3600000.0f;

    // Speeds.
    static float mpsToKn(float x);
    static float knToMps(float x);
    static float mpsToKmh(float x);
    static float kmhToMps(float x);
    static float mpsToMiph(float x);
    static float miphToMps(float x);
    static float knToKmh(float x);
    static float kmhToKn(float x);
    static float knToMiph(float x);
    static float miphToKn(float x);
    static float kmhToMiph(float x);
    static float miphToKmh(float x);

    // Depths.
    static float mToFt(float x);
    static float ftToM(float x);
    static float mToFtm(float x);
    static float ftmToM(float x);
    static float ftToFtm(float x);
    static float ftmToFt(float x);

    // Distances.
    static float nmToKm(float x);
    static float kmToNm(float x);
    static float nmToMi(float x);
    static float miToNm(float x);
    static float kmToMi(float x);
    static float miToKm(float x);

    // Hundredths (and thousandths) as int; the largest float and the largest
    // int stand for a missing value and map onto each other.
    static int floatToInt(float x);
    static float intToFloat(int n);
    static int floatToInt3(float x);
    static float intToFloat3(int n);

    static float degToRad(float x);
    static float radToDeg(float x);
};
