/*
 * Copies a property's value as a float, together with its validity; a null property leaves both
 * fields unchanged.
 */
#include "floatvaluevaliditypair.h"

#include "validatedfloatproperty.h"
#include "validatedintproperty.h"

void FloatValueValidityPair::setFromValidatedProperty(ValidatedFloatProperty* field)
{
    if (!field)
        return;
    value = static_cast<float>(field->getValue());
    valid = field->isValid();
}

void FloatValueValidityPair::setFromValidatedProperty(ValidatedIntProperty* field)
{
    if (!field)
        return;
    value = static_cast<float>(field->getValue());
    valid = field->isValid();
}
