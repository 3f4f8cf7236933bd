#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// GPS options of the sea trial. Reserved: no part of the system creates it.
class SeaTestSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, GpsForStop, "type=enum name=GpsForStop nameToDisplay=Gps_For_Stop enumList=Yes;No")
    ES_FIELD(int, GpsAvailable, "type=enum name=GpsAvailable nameToDisplay=Gps_Available enumList=Yes;No")
public:
    SeaTestSetup(QObject* parent, const QString& name);
};
