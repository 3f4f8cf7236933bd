#pragma once

#include "validatedproperty.h"

class QDoubleValidator;
struct FloatValueValidityPair;

// A sentence field holding a floating-point number, with its rules for the
// digits before the point and the decimals received and sent.
class ValidatedFloatProperty : public ValidatedProperty
{
    Q_OBJECT
public:
    ValidatedFloatProperty(QObject* parent, QDoubleValidator* validator, int fixedLength, int maxFieldLength,
                           bool canBeNullField, int validityLimit, int fixedDigitsBeforePoint,
                           int leastDecimalsReceived, int sendDecimals);

    void copyParametersFrom(ValidatedProperty* source) override;
    void copyValueAndValidityFrom(ValidatedProperty* source) override;
    QString getStringValue() const override;
    ValidatedPropertyErrorType setStringValue(const QString& text) override;

    double getValue() const { return m_value; }
    // Stores without any check and makes the field valid.
    void setValue(double value);

    int getNoOfFixedDigitsBeforePoint() const { return m_fixed_digits_before_point; }
    void setNoOfFixedDigitsBeforePoint(int digits) { m_fixed_digits_before_point = digits; }
    int getNoOfDecimalsReceived() const { return m_least_decimals_received; }
    void setNoOfDecimalsReceived(int decimals) { m_least_decimals_received = decimals; }
    int getNoOfDecimalsForSending() const { return m_send_decimals; }
    void setNoOfDecimalsForSending(int decimals) { m_send_decimals = decimals; }

    // Stores the pair's value when it is valid; takes its flag as integrity
    // and validity in every case.
    void setFromValueValidPair(const FloatValueValidityPair& pair);

private:
    double m_value = 0.0;
    int m_fixed_digits_before_point = 0;
    int m_least_decimals_received = 0;
    int m_send_decimals = 1;
};
