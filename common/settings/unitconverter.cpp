/*
 * Converts speeds through metres per second and depths through metres, so a conversion between two
 * other units is two float steps, each rounded. The fixed-point helpers scale by 100 or 1000 and
 * truncate toward zero, keeping the largest float and the largest int as a missing marker in both
 * directions.
 */
#include "unitconverter.h"

#include <cmath>
#include <limits>

namespace {
constexpr float kMissingFloat = std::numeric_limits<float>::max();
constexpr int kMissingInt = std::numeric_limits<int>::max();
constexpr double kPi = 3.14159265358979323846;

int toFixedPoint(float x, float scale)
{
    if (x == kMissingFloat)
        return kMissingInt;
    // Truncation, not rounding: 1.239 at scale 100 gives 123.9, which becomes 123, and -1.239
    // becomes -123.
    const float scaled = std::trunc(x * scale);
    // Out of the int range the cast is undefined: saturate instead.
    if (std::isnan(scaled))
        return 0;
    // 2147483647 is not representable as a float and rounds up to 2^31, so any value that reaches
    // it is already beyond the int range and is reported as missing.
    if (scaled >= 2147483647.0f)
        return kMissingInt;
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

float fromFixedPoint(int n, float scale)
{
    // Only the exact largest int counts as missing; the smallest int, from a saturated negative
    // value, comes back as an ordinary large negative number.
    if (n == kMissingInt)
        return kMissingFloat;
    return static_cast<float>(n) / scale;
}
} // namespace

float UnitConverter::mpsToKn(float x)
{
    // 1 m/s is 3600 / 1852 kn, about 1.944 kn.
    return x * SECONDS_IN_HOUR / METERS_IN_NAUTICAL_MILE;
}

float UnitConverter::knToMps(float x)
{
    return x / SECONDS_IN_HOUR * METERS_IN_NAUTICAL_MILE;
}

float UnitConverter::mpsToKmh(float x)
{
    return x * SECONDS_IN_HOUR / METERS_IN_KILOMETRE;
}

float UnitConverter::kmhToMps(float x)
{
    return x / SECONDS_IN_HOUR * METERS_IN_KILOMETRE;
}

float UnitConverter::mpsToMiph(float x)
{
    return x * SECONDS_IN_HOUR / METERS_IN_MILE;
}

float UnitConverter::miphToMps(float x)
{
    return x / SECONDS_IN_HOUR * METERS_IN_MILE;
}

float UnitConverter::knToKmh(float x)
{
    // Goes through m/s: 10 kn is about 5.144 m/s, which becomes about 18.52 km/h.
    return mpsToKmh(knToMps(x));
}

float UnitConverter::kmhToKn(float x)
{
    return mpsToKn(kmhToMps(x));
}

float UnitConverter::knToMiph(float x)
{
    return mpsToMiph(knToMps(x));
}

float UnitConverter::miphToKn(float x)
{
    return mpsToKn(miphToMps(x));
}

float UnitConverter::kmhToMiph(float x)
{
    return mpsToMiph(kmhToMps(x));
}

float UnitConverter::miphToKmh(float x)
{
    return mpsToKmh(miphToMps(x));
}

float UnitConverter::mToFt(float x)
{
    return x / METERS_IN_FOOT;
}

float UnitConverter::ftToM(float x)
{
    return x * METERS_IN_FOOT;
}

float UnitConverter::mToFtm(float x)
{
    return x / METERS_IN_FATHOM;
}

float UnitConverter::ftmToM(float x)
{
    return x * METERS_IN_FATHOM;
}

float UnitConverter::ftToFtm(float x)
{
    return mToFtm(ftToM(x));
}

float UnitConverter::ftmToFt(float x)
{
    return mToFt(ftmToM(x));
}

float UnitConverter::nmToKm(float x)
{
    return x * KILOMETRES_IN_NAUTICAL_MILE;
}

float UnitConverter::kmToNm(float x)
{
    return x / KILOMETRES_IN_NAUTICAL_MILE;
}

float UnitConverter::nmToMi(float x)
{
    return x * MILES_IN_NAUTICAL_MILE;
}

float UnitConverter::miToNm(float x)
{
    return x / MILES_IN_NAUTICAL_MILE;
}

float UnitConverter::kmToMi(float x)
{
    return x / KILOMETRES_IN_MILE;
}

float UnitConverter::miToKm(float x)
{
    return x * KILOMETRES_IN_MILE;
}

int UnitConverter::floatToInt(float x)
{
    return toFixedPoint(x, 100.0f);
}

float UnitConverter::intToFloat(int n)
{
    return fromFixedPoint(n, 100.0f);
}

int UnitConverter::floatToInt3(float x)
{
    return toFixedPoint(x, 1000.0f);
}

float UnitConverter::intToFloat3(int n)
{
    return fromFixedPoint(n, 1000.0f);
}

float UnitConverter::degToRad(float x)
{
    // Computed in double with a double pi and narrowed once, so the only float rounding is the
    // final one.
    return static_cast<float>(static_cast<double>(x) * kPi / 180.0);
}

float UnitConverter::radToDeg(float x)
{
    return static_cast<float>(static_cast<double>(x) * 180.0 / kPi);
}
