#pragma once

#include "settings/validatedproperty.h"

// Declares one field of a sentence (or of a navigation store): a property
// holding its field object and the field's definition text as class
// information under the property's name. Fields are taken in declaration
// order; initializePropertiesOfObject() builds the objects.
#define NMEA_FIELD(Name, Definition)                                                         \
    Q_PROPERTY(ValidatedProperty* Name READ get##Name WRITE set##Name)                       \
    Q_CLASSINFO(#Name, Definition)                                                           \
public:                                                                                      \
    ValidatedProperty* get##Name() const { return m_##Name; }                                \
    void set##Name(ValidatedProperty* field) { m_##Name = field; }                           \
                                                                                             \
private:                                                                                     \
    ValidatedProperty* m_##Name = nullptr;
