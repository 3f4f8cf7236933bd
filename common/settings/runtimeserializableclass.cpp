/*
 * Runtime records write their whole-object text with a validity and integrity mark per field, and
 * pass every text they produce to the shared emitter. Single-property and communication texts they
 * accept are passed on only in the junction-box program.
 */
#include "runtimeserializableclass.h"

#include "nmea/signalemitter.h"
#include "system/systeminformation.h"

int RuntimeSerializableClass::m_runtime_counter = 0;

RuntimeSerializableClass::RuntimeSerializableClass(QObject* parent, const QString& name, bool superviseValidity)
    : SerializableClass(parent, name, superviseValidity)
{
    // Each construction takes the next number from the class-wide counter, so the first runtime
    // record gets 1001 and the second 1002.
    setID(1001 + m_runtime_counter++);
    setTypeTag(QStringLiteral("Type_Runtime"));
}

QString RuntimeSerializableClass::serializeProperties()
{
    return serializePropertiesWithValidity();
}

QString RuntimeSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    const QString text = SerializableClass::serializeSingleProperty(name, value);
    emit emitter()->signalEmitString(text);
    return text;
}

QString RuntimeSerializableClass::serializePropertiesForCommunication(const QStringList& destinations)
{
    const QString text = serializeProperties();
    emit emitter()->signalSerializedSetupAndDestinationSfis(text, destinations);
    return text;
}

bool RuntimeSerializableClass::deserializeSingleProperty(const QString& text)
{
    bool ok = false;
    deserializeSinglePropertyAndGetOwnerObject(text, &ok);
    if (ok && SystemInformation::instance().isSoftwareJB())
        emit emitter()->signalEmitString(text);
    return ok;
}

bool RuntimeSerializableClass::deserializePropertiesFromCommunication(QString& text)
{
    // The text is copied first because the base takes it by non-const reference.
    const QString received = text;
    const bool ok = SerializableClass::deserializePropertiesFromCommunication(text);
    if (ok && SystemInformation::instance().isSoftwareJB())
        emit emitter()->signalEmitString(received);
    return ok;
}
