/*
 * Converts between backlight steps and percent; percentNotBelow steps up from the rounded percent
 * until applying it reaches the limit: 3 steps rounds to 1 %, which applies as 2 steps, so 2 % is
 * returned.
 */
#include "brightnessscale.h"

#include <cmath>

int BrightnessScale::percentFromSteps(int steps)
{
    return int(std::round(steps / 2.56));
}

int BrightnessScale::stepsFromPercent(int percent)
{
    return int(percent * 2.56);
}

int BrightnessScale::percentNotBelow(int steps)
{
    int percent = percentFromSteps(steps);
    while (stepsFromPercent(percent) < steps)
        ++percent;
    return percent;
}
