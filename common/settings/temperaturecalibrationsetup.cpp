/*
 * Builds the temperature calibration record, passing parent and name unchanged to the base.
 */
#include "temperaturecalibrationsetup.h"

TemperatureCalibrationSetup::TemperatureCalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
