/*
 * Reads and invalidates single fields of a received message. A null message or a missing field
 * counts as absent: the helpers then return empty text or the fallback, or do nothing. A field
 * that is not an integer field also yields the fallback.
 */
#include "receivedfield.h"

#include "nmea/nmeamessage.h"
#include "settings/validatedintproperty.h"

#include <QString>

QString ReceivedField::text(const NmeaMessage* message, const char* name)
{
    const ValidatedProperty* field = message ? message->field(name) : nullptr;
    return field && field->isValid() ? field->getStringValue() : QString();
}

int ReceivedField::intValue(const NmeaMessage* message, const char* name, int fallback)
{
    const auto* field = qobject_cast<const ValidatedIntProperty*>(message ? message->field(name) : nullptr);
    return field && field->isValid() ? field->getValue() : fallback;
}

void ReceivedField::invalidate(const NmeaMessage* message, const char* name)
{
    if (ValidatedProperty* field = message ? message->field(name) : nullptr)
        field->setValid(false);
}
