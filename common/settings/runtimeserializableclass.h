#pragma once

#include "serializableclass.h"

// Measured and computed values ("Type_Runtime") with validity and integrity
// per field, published by the junction box and shown by the displays. No files.
class RuntimeSerializableClass : public SerializableClass
{
    Q_OBJECT
public:
    RuntimeSerializableClass(QObject* parent, const QString& name, bool superviseValidity);

    QString serializeProperties() override;
    bool deserializeSingleProperty(const QString& text) override;
    using SerializableClass::serializeSingleProperty;
    QString serializeSingleProperty(const QString& name, const QVariant& value) override;
    QString serializePropertiesForCommunication(const QStringList& destinations) override;
    bool deserializePropertiesFromCommunication(QString& text) override;

private:
    static int m_runtime_counter;
};
