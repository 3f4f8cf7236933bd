#include "snrcalibrationsetup.h"

SnrCalibrationSetup::SnrCalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

SnrCalibrationSetup::SnrCalibrationSetup(const SnrCalibrationSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
