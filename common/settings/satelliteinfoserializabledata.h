#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Satellite positions for a satellite view. Reserved: no part of the system
// creates it.
class SatelliteInfoSerializableData : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(QList<int>, SatellitePosInfo, "type=runtime name=SatellitePosInfo nameToDisplay=SAT_POS")
    ES_FIELD(int, ShowFlag, "type=enum name=ShowFlag nameToDisplay=ShowFlag")
public:
    SatelliteInfoSerializableData(QObject* parent, const QString& name);
};
