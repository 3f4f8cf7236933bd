/*
 * Holds one text field of a sentence. Received text passes the base checks (null rule, lengths,
 * validator or shortcut) and is then stored unchanged and made valid. Copying from another field
 * of this kind also takes over its regular expression.
 */
#include "validatedstringproperty.h"

#include <QRegularExpressionValidator>

ValidatedStringProperty::ValidatedStringProperty(QObject* parent, QRegularExpressionValidator* validator,
                                                 int fixedLength, int maxFieldLength, bool canBeNullField,
                                                 int validityLimit)
    : ValidatedProperty(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
{
}

void ValidatedStringProperty::setValue(const QString& value)
{
    m_value = value;
    // This also restarts the lapse time and emits valueChanged().
    setValid(true);
}

void ValidatedStringProperty::copyParametersFrom(ValidatedProperty* source)
{
    auto* other = qobject_cast<ValidatedStringProperty*>(source);
    // A source of another kind is ignored, base parameters included.
    if (!other)
        return;
    ValidatedProperty::copyParametersFrom(source);
    m_value = other->m_value;
    const auto* theirs = qobject_cast<const QRegularExpressionValidator*>(other->activeValidator());
    // validator() gives this field its own copy of a shared validator on first request, so the
    // copied pattern changes only this field.
    auto* own = theirs ? qobject_cast<QRegularExpressionValidator*>(validator()) : nullptr;
    if (own && theirs)
        own->setRegularExpression(theirs->regularExpression());
    // The base copy emits nothing, yet the value has just been replaced.
    emit valueChanged();
}

void ValidatedStringProperty::copyValueAndValidityFrom(ValidatedProperty* source)
{
    auto* other = qobject_cast<ValidatedStringProperty*>(source);
    if (!other)
        return;
    // An invalid source leaves the old value here but still passes on its invalid flag.
    if (other->isValid())
        m_value = other->m_value;
    adoptValidityOf(other);
}

QString ValidatedStringProperty::getStringValue() const
{
    return isValid() ? m_value : getInvalidString();
}

ValidatedPropertyErrorType ValidatedStringProperty::setStringValue(const QString& text)
{
    const ValidatedPropertyErrorType checked = checkReceivedText(text);
    // EmptyField and the errors return with value and validity unchanged.
    if (checked != ValidatedPropertyErrorType::NoError)
        return checked;
    setValue(text);
    return ValidatedPropertyErrorType::NoError;
}
