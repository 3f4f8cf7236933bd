/*
 * Only constructors. The named one passes parent and name to the base; the default and copy ones
 * pass no parent and the reserved name UNINITIALIZED.
 */
#include "noiseselftestresults.h"

NoiseSelfTestResults::NoiseSelfTestResults(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

NoiseSelfTestResults::NoiseSelfTestResults()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

NoiseSelfTestResults::NoiseSelfTestResults(const NoiseSelfTestResults&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
