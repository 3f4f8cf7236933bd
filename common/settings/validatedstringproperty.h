#pragma once

#include "validatedproperty.h"

class QRegularExpressionValidator;

// A sentence field holding a text.
class ValidatedStringProperty : public ValidatedProperty
{
    Q_OBJECT
public:
    ValidatedStringProperty(QObject* parent, QRegularExpressionValidator* validator, int fixedLength,
                            int maxFieldLength, bool canBeNullField, int validityLimit);

    void copyParametersFrom(ValidatedProperty* source) override;
    void copyValueAndValidityFrom(ValidatedProperty* source) override;
    QString getStringValue() const override;
    ValidatedPropertyErrorType setStringValue(const QString& text) override;

    QString getValue() const { return m_value; }
    // Stores without any check and makes the field valid.
    void setValue(const QString& value);

private:
    QString m_value;
};
