#include "validatedfloatproperty.h"

#include "floatvaluevaliditypair.h"
#include "validatorshortcut.h"

#include <QDoubleValidator>
#include <QtMath>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// QString::number(value, 'f', decimals) for the values sentences carry: not
// negative, below 10^13, at most four decimals. The value is M * 2^e with an
// integer M below 2^53, so value * 10^decimals is (M * 5^decimals) *
// 2^(e + decimals), where M * 5^4 still fits in 64 bits: its rounding is
// worked out exactly in whole numbers. A value exactly halfway between two
// results, and every other value, goes the general way.
QString fixedText(double value, int decimals)
{
    static_assert(std::numeric_limits<double>::is_iec559, "doubles are IEEE 754 binary64");
    static const quint64 powersOfFive[] = {1, 5, 25, 125, 625};
    constexpr int StoredMantissaBits = 52;
    constexpr int ExponentBias = 1023 + StoredMantissaBits;
    if (decimals < 0 || decimals > 4 || !(value >= 0.0) || std::signbit(value) || value >= 1e13)
        return QString::number(value, 'f', decimals);
    // Read from the bits: value = M * 2^(biased - ExponentBias), with the
    // implicit leading bit for a normal value; a subnormal one counts as
    // biased 1 without it.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> StoredMantissaBits);
    quint64 mantissa = bits & ((quint64(1) << StoredMantissaBits) - 1);
    if (biased > 0)
        mantissa |= quint64(1) << StoredMantissaBits;
    const quint64 scaled = mantissa * powersOfFive[decimals];
    // value * 10^decimals is scaled / 2^shift.
    const int shift = ExponentBias - qMax(biased, 1) - decimals;
    quint64 digits = 0;
    if (shift <= 0) {
        digits = scaled << -shift;
    } else if (shift < 64) {
        const quint64 half = quint64(1) << (shift - 1);
        const quint64 rest = scaled & ((half << 1) - 1);
        if (rest == half)
            return QString::number(value, 'f', decimals);
        digits = (scaled >> shift) + (rest > half ? 1 : 0);
    }
    // A shift of 64 or more leaves less than one half: the digits are 0.

    // Written from the last digit backwards.
    QChar text[24];
    int start = 24;
    for (int place = 0; place < decimals; ++place) {
        text[--start] = QLatin1Char(char('0' + digits % 10));
        digits /= 10;
    }
    if (decimals > 0)
        text[--start] = QLatin1Char('.');
    do {
        text[--start] = QLatin1Char(char('0' + digits % 10));
        digits /= 10;
    } while (digits > 0);
    return QString(text + start, 24 - start);
}

} // namespace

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
    const QString magnitude = fixedText(qAbs(m_value), m_send_decimals);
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
    return fixedText(m_value, m_send_decimals);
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
    double value = 0.0;
    bool ok = ValidatorShortcut::readPlainDecimal(text, &value);
    if (!ok)
        value = text.toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return ValidatedPropertyErrorType::InvalidValue;
    setValue(value);
    return ValidatedPropertyErrorType::NoError;
}
