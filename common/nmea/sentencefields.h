#pragma once

#include <QString>

class NmeaMessage;

// Reading and writing single fields of a sentence by field name, for the
// handlers that act on particular fields rather than copying all of them.
namespace SentenceFields {

// True when the sentence has the field and it holds a valid value.
bool isValid(const NmeaMessage* message, const char* name);

// The text of a valid field; empty for an invalid or missing field.
QString text(const NmeaMessage* message, const char* name);

// The number held by an integer field, also when the field was left empty:
// then it is still the value of a freshly created sentence, 0.
int number(const NmeaMessage* message, const char* name);

// Sets a field from a text by the field's own rules; true when the field
// took it. An empty text leaves a field that may be null empty.
bool setText(NmeaMessage* message, const char* name, const QString& text);

} // namespace SentenceFields
