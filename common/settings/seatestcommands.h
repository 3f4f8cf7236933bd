/*
 * Declares a setup record that holds only commands. Each of its thirteen macro lines adds one
 * command whose definition lists the two options Ignore and Execute. The record declares no plain
 * value fields.
 */
#pragma once

#include "commandfield.h"
#include "setupserializableclass.h"

// Operator commands of the speed-log sea trial. Reserved: no part of the
// system creates it.
class SeaTestCommands : public SetupSerializableClass
{
    Q_OBJECT
    ES_COMMAND_FIELD(StartSeaTest, "type=enum name=StartSeaTest enumList=Ignore;Execute")
    ES_COMMAND_FIELD(CancelSeaTest, "type=enum name=CancelSeaTest enumList=Ignore;Execute")
    ES_COMMAND_FIELD(EndSeaTest, "type=enum name=EndSeaTest enumList=Ignore;Execute")
    ES_COMMAND_FIELD(StartZone, "type=enum name=StartZone enumList=Ignore;Execute")
    ES_COMMAND_FIELD(StopZone, "type=enum name=StopZone enumList=Ignore;Execute")
    ES_COMMAND_FIELD(SkipZone, "type=enum name=SkipZone enumList=Ignore;Execute")
    ES_COMMAND_FIELD(RedoZone, "type=enum name=RedoZone enumList=Ignore;Execute")
    ES_COMMAND_FIELD(CancelZone, "type=enum name=CancelZone enumList=Ignore;Execute")
    ES_COMMAND_FIELD(TemporarilySaveZone, "type=enum name=TemporarilySaveZone enumList=Ignore;Execute")
    ES_COMMAND_FIELD(AcceptZoneCalib, "type=enum name=AcceptZoneCalib enumList=Ignore;Execute")
    ES_COMMAND_FIELD(RejectZoneCalib, "type=enum name=RejectZoneCalib enumList=Ignore;Execute")
    ES_COMMAND_FIELD(AcceptAvgAngleOffset, "type=enum name=AcceptAvgAngleOffset enumList=Ignore;Execute")
    ES_COMMAND_FIELD(RecalibZoneUsingGps, "type=enum name=RecalibZoneUsingGps enumList=Ignore;Execute")
public:
    // Adds nothing to the setup base; the command declarations above are its whole content.
    SeaTestCommands(QObject* parent, const QString& name);
};
