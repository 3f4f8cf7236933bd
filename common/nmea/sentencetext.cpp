/*
 * Builds complete sentence texts from lists of field texts and gives handlers access to named
 * fields of received sentences. compose creates a temporary sentence through the factory, fills
 * its fields in order and returns its text. The readers look a field up by name. For a null
 * sentence, a missing field or, where they check it, an invalid one, they fall back to empty text,
 * 0 or the caller's fallback.
 */
#include "sentencetext.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"

#include <memory>

QString SentenceText::compose(const QString& talker, const QString& type, const QStringList& fields)
{
    // unique_ptr deletes the temporary sentence on every return path once its text has been taken.
    std::unique_ptr<NmeaMessage> sentence(NmeaBaseFactory::createInstance(talker, type));
    if (!sentence)
        return QString();
    // Extra texts are dropped and missing ones leave the later fields as created. For example, 3
    // texts for a 5-field sentence set fields 0 to 2 only.
    const int count = qMin(fields.size(), sentence->fieldCount());
    for (int i = 0; i < count; ++i) {
        if (ValidatedProperty* field = sentence->field(i))
            field->setStringValue(fields.at(i));
    }
    return sentence->getCompleteMessage();
}

QString SentenceText::fieldText(const NmeaMessage* message, const char* name)
{
    const ValidatedProperty* field = message ? message->field(name) : nullptr;
    // Returns the stored text whether or not the field is valid; receivedText adds the validity
    // check.
    return field ? field->getStringValue() : QString();
}

bool SentenceText::isFieldValid(const NmeaMessage* message, const char* name)
{
    const ValidatedProperty* field = message ? message->field(name) : nullptr;
    return field && field->isValid();
}

int SentenceText::fieldNumber(const NmeaMessage* message, const char* name)
{
    const auto* field = qobject_cast<const ValidatedIntProperty*>(message ? message->field(name) : nullptr);
    return field ? field->getValue() : 0;
}

bool SentenceText::setFieldText(NmeaMessage* message, const char* name, const QString& text)
{
    ValidatedProperty* field = message ? message->field(name) : nullptr;
    return field && field->setStringValue(text) == ValidatedPropertyErrorType::NoError;
}

QString SentenceText::receivedText(const NmeaMessage* message, const char* name)
{
    return isFieldValid(message, name) ? fieldText(message, name) : QString();
}

int SentenceText::intValue(const NmeaMessage* message, const char* name, int fallback)
{
    // fieldNumber is reached only for a valid field, and a valid field that is not an integer
    // field still gives 0, not fallback.
    return isFieldValid(message, name) ? fieldNumber(message, name) : fallback;
}

double SentenceText::floatValue(const NmeaMessage* message, const char* name, double fallback)
{
    // Only a float field counts; an integer field of the same name gives fallback.
    const auto* field = qobject_cast<const ValidatedFloatProperty*>(message ? message->field(name) : nullptr);
    return field && field->isValid() ? field->getValue() : fallback;
}

void SentenceText::invalidate(const NmeaMessage* message, const char* name)
{
    // field() on a const sentence hands out a writable field, so a const pointer is enough to mark
    // it.
    if (ValidatedProperty* field = message ? message->field(name) : nullptr)
        field->setValid(false);
}
