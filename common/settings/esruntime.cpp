#include "esruntime.h"

ESRuntime::ESRuntime(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name, true)
{
    // Nothing is known until the first measured or received value.
    populateValidityHash(false);
    populateIntegrityHash(true);
}

ESRuntime::ESRuntime()
    : RuntimeSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"), false)
{
}

ESRuntime::ESRuntime(const ESRuntime&)
    : RuntimeSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"), false)
{
}
