#include "validatedproperty.h"

#include <QTimer>
#include <QValidator>

#include <climits>
#include <mutex>

QTimer* ValidatedProperty::m_validity_timer = nullptr;

ValidatedProperty::ValidatedProperty(QObject* parent, QValidator* validator, int fixedLength,
                                     int maxFieldLength, bool canBeNullField, int validityLimit)
    : QObject(parent)
    , m_validator(validator)
    , m_fixed_length(fixedLength)
    , m_max_field_length(maxFieldLength)
    , m_can_be_null(canBeNullField)
    , m_validity_limit(validityLimit)
{
    if (m_validator && !m_validator->parent())
        m_validator->setParent(this);

    // One timer for the whole process, in the thread of the first field.
    static std::once_flag created;
    std::call_once(created, [] {
        m_validity_timer = new QTimer;
        m_validity_timer->start(1000);
    });
    connect(m_validity_timer, &QTimer::timeout, this, &ValidatedProperty::increaseValidityCounter);
}

QTimer* ValidatedProperty::getValidity_timer()
{
    return m_validity_timer;
}

void ValidatedProperty::setValid(bool valid)
{
    m_valid = valid;
    m_validity_counter = 0;
    emit valueChanged();
}

QString ValidatedProperty::getInvalidString() const
{
    return m_can_be_null ? QString() : m_default_string_value;
}

void ValidatedProperty::increaseValidityCounter()
{
    if (m_validity_limit < 0)
        return;
    if (m_validity_counter < INT_MAX)
        ++m_validity_counter;
    if (m_validity_counter > m_validity_limit && m_valid)
        setValid(false);
}

void ValidatedProperty::copyParametersFrom(ValidatedProperty* source)
{
    if (!source)
        return;
    m_valid = source->m_valid;
    m_integrity_ok = source->m_integrity_ok;
    m_fixed_length = source->m_fixed_length;
    m_max_field_length = source->m_max_field_length;
    m_can_be_null = source->m_can_be_null;
    m_validity_counter = 0;
}

ValidatedPropertyErrorType ValidatedProperty::checkReceivedText(const QString& text) const
{
    if (text.isEmpty())
        return m_can_be_null ? ValidatedPropertyErrorType::EmptyField : ValidatedPropertyErrorType::InvalidValue;

    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (m_max_field_length > 0 && text.length() > m_max_field_length + sign)
        return ValidatedPropertyErrorType::WrongFieldLength;
    if (m_fixed_length > 0 && text.length() != m_fixed_length + sign)
        return ValidatedPropertyErrorType::WrongFieldLength;

    if (m_validator) {
        QString copy = text;
        int pos = 0;
        if (m_validator->validate(copy, pos) != QValidator::Acceptable)
            return ValidatedPropertyErrorType::InvalidValue;
    }
    return ValidatedPropertyErrorType::NoError;
}

void ValidatedProperty::adoptValidityOf(const ValidatedProperty* source)
{
    setIntegrityOk(source->isIntegrityOk());
    setValid(source->isValid());
}
