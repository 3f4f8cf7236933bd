/*
 * Declares a setup record of nineteen fields: three text fields, four speed, offset and accuracy
 * values, four status enums, and minimum and maximum bands, with the heading band repeated under
 * an L2 suffix. Declaration order is the order of the entries in whole-object text, and the order
 * a short file is checked against when it is read. Inserting a field therefore moves every later
 * one. The status enums hold indexes into GOOD;POOR;BAD;NA, so a received 0 to 3 is applied and a
 * 4 is refused.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Results of the sea trial. Reserved: no part of the system creates it.
class SeaTestResults : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(QString, DateTimeStamp, "type=value name=DateTimeStamp validator=regex;x isNumeric=false")
    ES_FIELD(QString, PosLong, "type=value name=PosLong validator=regex;x isNumeric=false")
    ES_FIELD(QString, PosLat, "type=value name=PosLat validator=regex;x isNumeric=false")
    ES_FIELD(double, MeasStw, "type=value name=MeasStw nameToDisplay=Measured_STW unit=kn measurement=speed changeable=true validator=float;0.0;100.0 defaultValue=0.0")
    ES_FIELD(double, RealSpeed, "type=value name=RealSpeed nameToDisplay=Real_Speed unit=kn measurement=speed changeable=true validator=float;0.0;100.0 defaultValue=0.0")
    ES_FIELD(double, OffsetDegStw, "type=value name=OffsetDegStw unit=° measurement=other changeable=false validator=float;-180.0;180.0 defaultValue=0.0")
    ES_FIELD(double, StwAccuracy, "type=value name=StwAccuracy unit=% measurement=other validator=float;0.0;100.0 defaultValue=0.0")
    ES_FIELD(int, Status, "type=enum name=Status enumList=GOOD;POOR;BAD;NA")
    ES_FIELD(int, HdgStatus, "type=enum name=HdgStatus enumList=GOOD;POOR;BAD;NA")
    ES_FIELD(int, GpsSogStatus, "type=enum name=GpsSogStatus enumList=GOOD;POOR;BAD;NA")
    ES_FIELD(int, StwStatus, "type=enum name=StwStatus enumList=GOOD;POOR;BAD;NA")
    ES_FIELD(double, HdgMin, "type=value name=HdgMin unit=° measurement=other changeable=true validator=float;0;360")
    ES_FIELD(double, HdgMax, "type=value name=HdgMax unit=° measurement=other changeable=true validator=float;0;360")
    ES_FIELD(double, GpsSogMin, "type=value name=GpsSogMin unit=kn measurement=speed changeable=true validator=float;0.0;100.0")
    ES_FIELD(double, GpsSogMax, "type=value name=GpsSogMax unit=kn measurement=speed changeable=true validator=float;0.0;100.0")
    ES_FIELD(double, StwMin, "type=value name=StwMin unit=kn measurement=speed changeable=true validator=float;0.0;100.0")
    ES_FIELD(double, StwMax, "type=value name=StwMax unit=kn measurement=speed changeable=true validator=float;0.0;100.0")
    ES_FIELD(double, HdgMinL2, "type=value name=HdgMinL2 unit=° measurement=other changeable=true validator=float;0;360")
    ES_FIELD(double, HdgMaxL2, "type=value name=HdgMaxL2 unit=° measurement=other changeable=true validator=float;0;360")
public:
    // On receipt the three text fields are not checked against their regex definitions, since only
    // int, unsigned and double fields go through the field validator. Doubles leave in
    // whole-object text with two decimals, so 12.345 is sent as 12.35.
    SeaTestResults(QObject* parent, const QString& name);
};
