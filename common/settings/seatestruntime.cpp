/*
 * Builds a runtime record with validity supervision off and adds no state.
 */
#include "seatestruntime.h"

SeaTestRuntime::SeaTestRuntime(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name, false)
{
}
