#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Reference and measured water temperature and the resulting offset. Reserved:
// no part of the system creates it.
class TemperatureCalibrationSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, RealTemp, "type=value name=RealTemp nameToDisplay=Real_Temperature unit=° measurement=other changeable=false validator=float;0.0;100.0 isProtected=false defaultValue=15.0")
    ES_FIELD(double, MeasTemp, "type=value name=MeasTemp nameToDisplay=Measured_Temperature unit=° measurement=other changeable=false validator=float;0.0;100.0 isProtected=false defaultValue=15.0")
    ES_FIELD(double, Offset, "type=value name=Offset nameToDisplay=Temperature_Offset unit=°C measurement=other changeable=false validator=float;-100.0;100.0 isProtected=false defaultValue=0.0")
public:
    TemperatureCalibrationSetup(QObject* parent, const QString& name);
};
