#pragma once

#include "settingsfield.h"
#include "runtimeserializableclass.h"

// Distances run during the sea trial. Reserved: no part of the system creates it.
class SeaTestRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(QString, GpsDistance, "type=runtime name=GpsDistance nameToDisplay=Gps_Distance unit=NM numberOfDecimals=3")
    ES_FIELD(QString, WaterDistance, "type=runtime name=WaterDistance nameToDisplay=Water_Distance unit=NM numberOfDecimals=3")
    ES_FIELD(double, Acceleration, "type=runtime name=Acceleration unit=kn/min measurement=other changeable=false")
public:
    SeaTestRuntime(QObject* parent, const QString& name);
};
