#include "validatedfloatproperty.h"

#include "floatvaluevaliditypair.h"

#include <QDoubleValidator>
#include <QtMath>

ValidatedFloatProperty::ValidatedFloatProperty(QObject* parent, QDoubleValidator* validator, int fixedLength,
                                               int maxFieldLength, bool canBeNullField, int validityLimit,
                                               int fixedDigitsBeforePoint, int leastDecimalsReceived,
                                               int sendDecimals)
    : ValidatedProperty(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
    , m_fixed_digits_before_point(fixedDigitsBeforePoint)
    , m_least_decimals_received(leastDecimalsReceived)
    , m_send_decimals(sendDecimals)
{
}

void ValidatedFloatProperty::setValue(double value)
{
    m_value = value;
    setValid(true);
}

void ValidatedFloatProperty::copyParametersFrom(ValidatedProperty* source)
{
    auto* other = qobject_cast<ValidatedFloatProperty*>(source);
    if (!other)
        return;
    ValidatedProperty::copyParametersFrom(source);
    m_value = other->m_value;
    m_fixed_digits_before_point = other->m_fixed_digits_before_point;
    m_least_decimals_received = other->m_least_decimals_received;
    m_send_decimals = other->m_send_decimals;
    const auto* theirs = qobject_cast<const QDoubleValidator*>(other->activeValidator());
    auto* own = theirs ? qobject_cast<QDoubleValidator*>(validator()) : nullptr;
    if (own && theirs) {
        own->setBottom(theirs->bottom());
        own->setTop(theirs->top());
    }
    emit valueChanged();
}

void ValidatedFloatProperty::copyValueAndValidityFrom(ValidatedProperty* source)
{
    auto* other = qobject_cast<ValidatedFloatProperty*>(source);
    if (!other)
        return;
    if (other->isValid())
        m_value = other->m_value;
    adoptValidityOf(other);
}

void ValidatedFloatProperty::setFromValueValidPair(const FloatValueValidityPair& pair)
{
    if (pair.valid)
        m_value = pair.value;
    setIntegrityOk(pair.valid);
    setValid(pair.valid);
}

QString ValidatedFloatProperty::getStringValue() const
{
    if (!isValid())
        return getInvalidString();
    const bool negative = m_value < 0;
    const QString magnitude = QString::number(qAbs(m_value), 'f', m_send_decimals);
    if (m_fixed_length > 0) {
        // Cut, not rounded: surplus trailing decimals are dropped.
        const QString text = magnitude.rightJustified(m_fixed_length, QLatin1Char('0')).left(m_fixed_length);
        return negative ? QLatin1Char('-') + text : text;
    }
    if (m_fixed_digits_before_point > 0) {
        const QString text =
            magnitude.rightJustified(m_fixed_digits_before_point + m_send_decimals + 1, QLatin1Char('0'));
        return negative ? QLatin1Char('-') + text : text;
    }
    return QString::number(m_value, 'f', m_send_decimals);
}

ValidatedPropertyErrorType ValidatedFloatProperty::setStringValue(const QString& text)
{
    if (!text.isEmpty()) {
        // The digits before the first point and those between it and any
        // second point, measured in place.
        const int point = text.indexOf(QLatin1Char('.'));
        if (m_fixed_digits_before_point > 0) {
            const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
            const int before = point < 0 ? text.length() : point;
            if (before != m_fixed_digits_before_point + sign)
                return ValidatedPropertyErrorType::WrongFieldLength;
        }
        if (m_least_decimals_received > 0) {
            if (point < 0)
                return ValidatedPropertyErrorType::WrongFieldLength;
            const int nextPoint = text.indexOf(QLatin1Char('.'), point + 1);
            const int decimals = (nextPoint < 0 ? text.length() : nextPoint) - point - 1;
            if (decimals < m_least_decimals_received)
                return ValidatedPropertyErrorType::WrongFieldLength;
        }
    }
    const ValidatedPropertyErrorType checked = checkReceivedText(text);
    if (checked != ValidatedPropertyErrorType::NoError)
        return checked;
    // Text that is no finite number is refused rather than taken as a valid 0.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return ValidatedPropertyErrorType::InvalidValue;
    setValue(value);
    return ValidatedPropertyErrorType::NoError;
}
