#pragma once

#include "speedcalibrationpoint.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// Five speed-log calibration points. Reserved: no part of the system creates it.
class SpeedCalibrationSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(SpeedCalibrationPoint, SpeedCalibPoint1)
    ES_CHILD(SpeedCalibrationPoint, SpeedCalibPoint2)
    ES_CHILD(SpeedCalibrationPoint, SpeedCalibPoint3)
    ES_CHILD(SpeedCalibrationPoint, SpeedCalibPoint4)
    ES_CHILD(SpeedCalibrationPoint, SpeedCalibPoint5)
public:
    SpeedCalibrationSetup(QObject* parent, const QString& name);
    void setDifferentDefaultValues() override;
};
