/*
 * Stores a sentence field as an int and converts it to and from text. Received text must first
 * pass the base-class checks, then goes to a fast reader for short plain numbers and otherwise to
 * QString::toInt. Only a successful parse stores a value and marks the field valid. When sending,
 * the magnitude is padded to the fixed length and the sign is put in front.
 */
#include "validatedintproperty.h"

#include <QIntValidator>

namespace {

// QString::toInt for an optional minus and one to nine digits, which always
// fit; any other text answers false and goes the general way.
bool readPlainWhole(const QString& text, int* value)
{
    constexpr int MaxDigits = 9;
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    const bool negative = c != end && *c == QLatin1Char('-');
    if (negative)
        ++c;
    // An empty text, a lone minus or more than nine digits is left to the general reader; nine
    // digits stay below 10^9, so the accumulation cannot overflow.
    if (c == end || end - c > MaxDigits)
        return false;
    int magnitude = 0;
    for (; c != end; ++c) {
        const ushort code = c->unicode();
        // Only ASCII digits are taken here; a plus sign, spaces or any other character send the
        // text to toInt.
        if (code < '0' || code > '9')
            return false;
        magnitude = magnitude * 10 + (code - '0');
    }
    *value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

ValidatedIntProperty::ValidatedIntProperty(QObject* parent, QIntValidator* validator, int fixedLength,
                                           int maxFieldLength, bool canBeNullField, int validityLimit)
    : ValidatedProperty(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
{
}

void ValidatedIntProperty::setValue(int value)
{
    m_value = value;
    setValid(true);
}

void ValidatedIntProperty::copyParametersFrom(ValidatedProperty* source)
{
    auto* other = qobject_cast<ValidatedIntProperty*>(source);
    if (!other)
        return;
    ValidatedProperty::copyParametersFrom(source);
    m_value = other->m_value;
    const auto* theirs = qobject_cast<const QIntValidator*>(other->activeValidator());
    // The range is copied only when both fields carry an int validator; otherwise this field's own
    // range stays as it was.
    auto* own = theirs ? qobject_cast<QIntValidator*>(validator()) : nullptr;
    if (own && theirs)
        own->setRange(theirs->bottom(), theirs->top());
    emit valueChanged();
}

void ValidatedIntProperty::copyValueAndValidityFrom(ValidatedProperty* source)
{
    auto* other = qobject_cast<ValidatedIntProperty*>(source);
    if (!other)
        return;
    // An invalid source leaves this field's old value in place, and only its validity is taken
    // over.
    if (other->isValid())
        m_value = other->m_value;
    adoptValidityOf(other);
}

QString ValidatedIntProperty::getStringValue() const
{
    if (!isValid())
        return getInvalidString();
    if (m_fixed_length <= 0)
        return QString::number(m_value);
    // 64 bits, so that the magnitude of the smallest int is representable.
    const qint64 magnitude = m_value < 0 ? -qint64(m_value) : qint64(m_value);
    // The sign is not counted in the fixed length: -42 with length 4 becomes -0042.
    const QString digits = QString::number(magnitude).rightJustified(m_fixed_length, QLatin1Char('0'));
    return m_value < 0 ? QLatin1Char('-') + digits : digits;
}

ValidatedPropertyErrorType ValidatedIntProperty::setStringValue(const QString& text)
{
    const ValidatedPropertyErrorType checked = checkReceivedText(text);
    if (checked != ValidatedPropertyErrorType::NoError)
        return checked;
    // Text that is no integer is refused rather than taken as a valid 0.
    int value = 0;
    bool ok = readPlainWhole(text, &value);
    if (!ok)
        value = text.toInt(&ok, 10);
    if (!ok)
        return ValidatedPropertyErrorType::InvalidValue;
    setValue(value);
    return ValidatedPropertyErrorType::NoError;
}
