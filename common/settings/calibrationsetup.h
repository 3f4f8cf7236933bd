#pragma once

#include "seatestcontainer.h"
#include "speedcalibrationsetup.h"
#include "temperaturecalibrationsetup.h"
#include "temperaturehistory.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// The speed-log calibration container. Reserved: no part of the system creates it.
class CalibrationSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(SpeedCalibrationSetup, SpeedCalibSetup)
    ES_CHILD(TemperatureCalibrationSetup, TempCalibSetup)
    ES_CHILD(TemperatureHistory, TempHistory)
    ES_CHILD(SeaTestContainer, SeaTestContainerStp)
public:
    CalibrationSetup(QObject* parent, const QString& name);
};
