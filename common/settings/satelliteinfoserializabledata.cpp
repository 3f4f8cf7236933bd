/*
 * Builds the record on the setup base and adds no state.
 */
#include "satelliteinfoserializabledata.h"

SatelliteInfoSerializableData::SatelliteInfoSerializableData(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
