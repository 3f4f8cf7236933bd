/*
 * Looks up one named field of a sentence and reads or writes it. Every function treats a null
 * sentence like a missing field, which gives false, empty text or 0.
 */
#include "sentencefields.h"

#include "nmea/nmeamessage.h"
#include "settings/validatedintproperty.h"

bool SentenceFields::isValid(const NmeaMessage* message, const char* name)
{
    const ValidatedProperty* field = message ? message->field(name) : nullptr;
    return field && field->isValid();
}

QString SentenceFields::text(const NmeaMessage* message, const char* name)
{
    const ValidatedProperty* field = message ? message->field(name) : nullptr;
    return field && field->isValid() ? field->getStringValue() : QString();
}

int SentenceFields::number(const NmeaMessage* message, const char* name)
{
    // qobject_cast yields null for a field that is not an integer field, so a float or text field
    // also gives 0; validity is not looked at.
    const auto* field = qobject_cast<const ValidatedIntProperty*>(message ? message->field(name) : nullptr);
    return field ? field->getValue() : 0;
}

bool SentenceFields::setText(NmeaMessage* message, const char* name, const QString& text)
{
    ValidatedProperty* field = message ? message->field(name) : nullptr;
    // The field's setStringValue decides; any error it reports makes this false.
    return field && field->setStringValue(text) == ValidatedPropertyErrorType::NoError;
}
