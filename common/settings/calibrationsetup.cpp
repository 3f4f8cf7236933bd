/*
 * Builds the calibration container's four child records, each parented to it under the name its
 * ES_CHILD member uses.
 */
#include "calibrationsetup.h"

CalibrationSetup::CalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    m_SpeedCalibSetup = new SpeedCalibrationSetup(this, QStringLiteral("SpeedCalibSetup"));
    m_TempCalibSetup = new TemperatureCalibrationSetup(this, QStringLiteral("TempCalibSetup"));
    m_TempHistory = new TemperatureHistory(this, QStringLiteral("TempHistory"));
    m_SeaTestContainerStp = new SeaTestContainer(this, QStringLiteral("SeaTestContainerStp"));
}
