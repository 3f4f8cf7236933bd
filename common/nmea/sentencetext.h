#pragma once

#include <QString>
#include <QStringList>

class NmeaMessage;

// Field access for handlers: the complete text ("$", address, fields,
// checksum, CR LF) of a sentence built from its field texts, and reading or
// marking single fields of a received sentence.
class SentenceText
{
public:
    // Field i takes fields[i]; a text the field refuses leaves it empty.
    // Empty when no sentence class is registered for talker and type.
    static QString compose(const QString& talker, const QString& type, const QStringList& fields);
    // The text of a received field by name; empty when absent or invalid.
    static QString fieldText(const NmeaMessage* message, const char* name);
    // True when the sentence has the field and it holds a valid value.
    static bool isFieldValid(const NmeaMessage* message, const char* name);
    // The number an integer field holds, also when it was left empty: then
    // it is still the freshly created sentence's 0.
    static int fieldNumber(const NmeaMessage* message, const char* name);
    // The text of a field that holds a received value; empty for a field
    // that is absent or invalid (an empty field leaves it invalid).
    static QString receivedText(const NmeaMessage* message, const char* name);
    // The value of a valid integer field; fallback otherwise.
    static int intValue(const NmeaMessage* message, const char* name, int fallback);
    // The value of a valid float field; fallback otherwise.
    static double floatValue(const NmeaMessage* message, const char* name, double fallback);
    // Makes the field invalid, so that no store takes it.
    static void invalidate(const NmeaMessage* message, const char* name);
    // Sets one field from a text by the field's own rules; true when taken.
    static bool setFieldText(NmeaMessage* message, const char* name, const QString& text);
};
