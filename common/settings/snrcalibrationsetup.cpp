/*
 * Builds the SNR calibration record and maps a result status to its letter.
 */
#include "snrcalibrationsetup.h"

#include <QStringList>

SnrCalibrationSetup::SnrCalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

SnrCalibrationSetup::SnrCalibrationSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// The other object is never read: the copy is a fresh object under the reserved name.
SnrCalibrationSetup::SnrCalibrationSetup(const SnrCalibrationSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

QString SnrCalibrationSetup::charFromResultStatus(int status)
{
    static const QStringList characters{QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("P"),
                                        QStringLiteral("U"), QStringLiteral("N")};
    // value() returns the fallback for any index out of range, negative included: status 1 gives
    // "D", and 5 or -1 gives "N".
    return characters.value(status, QStringLiteral("N"));
}
