#pragma once

#include "validatedproperty.h"

class QIntValidator;

// A sentence field holding a 32-bit integer.
class ValidatedIntProperty : public ValidatedProperty
{
    Q_OBJECT
public:
    ValidatedIntProperty(QObject* parent, QIntValidator* validator, int fixedLength, int maxFieldLength,
                         bool canBeNullField, int validityLimit);

    void copyParametersFrom(ValidatedProperty* source) override;
    void copyValueAndValidityFrom(ValidatedProperty* source) override;
    QString getStringValue() const override;
    ValidatedPropertyErrorType setStringValue(const QString& text) override;

    int getValue() const { return m_value; }
    // Stores without any check and makes the field valid.
    void setValue(int value);

private:
    int m_value = 0;
};
