/*
 * Overrides the alert choice so that muting never raises the sensor-muted alert.
 */
#include "muteinwithoutalertfunction.h"

bool MuteInWithoutAlertFunction::useAlert(bool active) const
{
    // Example: active true gives false (no alert while muting), and active false gives true.
    return !active;
}
