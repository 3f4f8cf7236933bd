#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// The storage device the communication log is written to.
class CommsLoggingCommonSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, LogToDevice, "type=enum name=LogToDevice nameToDisplay=Log_To_Device enumList=Internal;USB;SD")
public:
    CommsLoggingCommonSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    CommsLoggingCommonSetup();
    CommsLoggingCommonSetup(const CommsLoggingCommonSetup& other);
};
