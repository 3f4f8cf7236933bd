#pragma once

#include "setupserializableclass.h"

// One predefined parameter set of a display range: its fields were never
// defined, so it holds none. Reserved: no part of the system creates it.
class EsParameterSet : public SetupSerializableClass
{
    Q_OBJECT
public:
    EsParameterSet(QObject* parent, const QString& name);
};
