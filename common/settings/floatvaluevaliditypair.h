#pragma once

class ValidatedFloatProperty;
class ValidatedIntProperty;

// A plain value with its validity, taken from a sentence field.
struct FloatValueValidityPair
{
    float value = 0.0f;
    bool valid = false;

    void setFromValidatedProperty(ValidatedFloatProperty* field);
    void setFromValidatedProperty(ValidatedIntProperty* field);
};
