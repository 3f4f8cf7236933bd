/*
 * Constructors plus reportFailure, which serializes one failure code on its own and then quietly
 * puts the field back to NoFailure.
 */
#include "esothersettings.h"

#include <QSignalBlocker>

ESOtherSettings::ESOtherSettings(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESOtherSettings::ESOtherSettings()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESOtherSettings::ESOtherSettings(const ESOtherSettings&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESOtherSettings::reportFailure(Failure failure)
{
    setFailureReport(failure);
    serializeSingleProperty(QStringLiteral("FailureReport"));
    // Blocked, so the reset to None emits no change signal.
    const QSignalBlocker quiet(this);
    setFailureReport(NoFailure);
}
