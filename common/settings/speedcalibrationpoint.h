#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// One speed-log calibration point: a pair of real and measured speed through
// the water from one of three sources (default, sea trial, manual), and the
// pair in use in RealStw and MeasStw. Reserved: no part of the system creates it.
class SpeedCalibrationPoint : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, RealStw, "type=value name=RealStw nameToDisplay=Real_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, MeasStw, "type=value name=MeasStw nameToDisplay=Measured_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, OffsetDeg, "type=value name=OffsetDeg nameToDisplay=Angle_Offset unit=° measurement=other changeable=false validator=float;-180.0;180.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(double, StRealStw, "type=value name=StRealStw nameToDisplay=Real_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(double, StMeasStw, "type=value name=StMeasStw nameToDisplay=Measured_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD(double, StMeasOffsetDeg, "type=value name=StMeasOffsetDeg nameToDisplay=Measured_Angle_Offset unit=° measurement=other changeable=false validator=float;-180.0;180.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(int, StResultStatus, "type=enum name=StResultStatus nameToDisplay=Offset_Validity enumList=NotDone;Good;Poor;Bad;Unknown defaultValue=0")
    ES_FIELD_OWN_SETTER(double, ManRealStw, "type=value name=ManRealStw nameToDisplay=Real_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(double, ManMeasStw, "type=value name=ManMeasStw nameToDisplay=Measured_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(double, DefRealStw, "type=value name=DefRealStw nameToDisplay=Real_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(double, DefMeasStw, "type=value name=DefMeasStw nameToDisplay=Measured_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 isProtected=false defaultValue=0.0")
    ES_FIELD_OWN_SETTER(int, PointSource, "type=enum name=PointSource nameToDisplay=Point_Source enumList=Default;Sea_Test;Manual defaultValue=0")
public:
    enum PointSourceKind { DefaultSource = 0, SeaTestSource = 1, ManualSource = 2 };

    SpeedCalibrationPoint(QObject* parent, const QString& name);

    int currentlyUsedPointSource() const { return m_used_source; }
    // Chooses the pair in use from PointSource and the pairs' own state and
    // writes it to RealStw and MeasStw.
    void updateCurrentlyUsedPointSource();

private:
    bool seaTestSelected() const;
    void refreshIf(bool affected);

    int m_used_source = DefaultSource;
};
