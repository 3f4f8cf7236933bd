/*
 * Builds the five calibration points as children of this setup and gives them distinct default
 * speeds.
 */
#include "speedcalibrationsetup.h"

SpeedCalibrationSetup::SpeedCalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Each point is a Qt child of this object, so it is destroyed with it; the name passed is the
    // child's record name.
    m_SpeedCalibPoint1 = new SpeedCalibrationPoint(this, QStringLiteral("SpeedCalibPoint1"));
    m_SpeedCalibPoint2 = new SpeedCalibrationPoint(this, QStringLiteral("SpeedCalibPoint2"));
    m_SpeedCalibPoint3 = new SpeedCalibrationPoint(this, QStringLiteral("SpeedCalibPoint3"));
    m_SpeedCalibPoint4 = new SpeedCalibrationPoint(this, QStringLiteral("SpeedCalibPoint4"));
    m_SpeedCalibPoint5 = new SpeedCalibrationPoint(this, QStringLiteral("SpeedCalibPoint5"));
}

// The points start on the equal pairs 3, 8, 13, 18 and 23 kn.
void SpeedCalibrationSetup::setDifferentDefaultValues()
{
    SpeedCalibrationPoint* points[] = {m_SpeedCalibPoint1, m_SpeedCalibPoint2, m_SpeedCalibPoint3,
                                       m_SpeedCalibPoint4, m_SpeedCalibPoint5};
    double speed = 3.0;
    for (SpeedCalibrationPoint* point : points) {
        // A fresh point has the default pair in use, so these setters also write RealStw and
        // MeasStw.
        point->setDefRealStw(speed);
        point->setDefMeasStw(speed);
        speed += 5.0;
    }
}
