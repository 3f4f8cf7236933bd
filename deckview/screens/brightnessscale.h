#pragma once

// The one rule between backlight steps (0 to 255) and the percentage shown
// to the operator and published to other units: a percentage is the steps
// divided by 2.56, rounded half away from zero; applied, it is multiplied by
// 2.56 with the fraction dropped (99 % gives 253).
class BrightnessScale
{
public:
    static int percentFromSteps(int steps);
    static int stepsFromPercent(int percent);
    // The percentage of a lower limit: the shared rule, raised by one where
    // applying the rounded value would land below the limit.
    static int percentNotBelow(int steps);
};
