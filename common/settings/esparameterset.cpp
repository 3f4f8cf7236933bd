/*
 * Forwards parent and name to the serializable base and adds nothing.
 */
#include "esparameterset.h"

EsParameterSet::EsParameterSet(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
