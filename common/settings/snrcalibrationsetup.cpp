#include "snrcalibrationsetup.h"

SnrCalibrationSetup::SnrCalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

SnrCalibrationSetup::SnrCalibrationSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

SnrCalibrationSetup::SnrCalibrationSetup(const SnrCalibrationSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
