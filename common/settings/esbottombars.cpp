/*
 * Builds the bottom-bar description record, passing false as the base's third argument.
 */
#include "esbottombars.h"

ESBottomBars::ESBottomBars(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name, false)
{
}
