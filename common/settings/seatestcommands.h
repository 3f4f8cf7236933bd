#pragma once

#include "setupserializableclass.h"

// Declares one operator command: writing 1 (Execute) fires <Name>Command()
// and then <Name>Changed(1); the field is never stored, so it reads 0
// (Ignore) and every later 1 fires the command again.
#define ES_COMMAND_FIELD(Name, Definition)                                                   \
    Q_PROPERTY(int Name READ get##Name WRITE set##Name NOTIFY Name##Changed)                 \
    Q_CLASSINFO(#Name, Definition)                                                           \
public:                                                                                      \
    int get##Name() const { return m_##Name; }                                               \
    void set##Name(const int& value)                                                         \
    {                                                                                        \
        if (value == m_##Name)                                                               \
            return;                                                                          \
        if (value == 1)                                                                      \
            emit Name##Command();                                                            \
        emit Name##Changed(value);                                                           \
    }                                                                                        \
    Q_SIGNAL void Name##Command();                                                           \
    Q_SIGNAL void Name##Changed(int value);                                                  \
                                                                                             \
private:                                                                                     \
    int m_##Name = 0;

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
    SeaTestCommands(QObject* parent, const QString& name);
};
