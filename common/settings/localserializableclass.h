#pragma once

#include "serializableclass.h"

// A setting of one display only ("Type_LocalSetup", "CU_" files): never sent,
// saved at once on every change.
class LocalSerializableClass : public SerializableClass
{
    Q_OBJECT
public:
    LocalSerializableClass(QObject* parent, const QString& name);

    using SerializableClass::serializeSingleProperty;
    QString serializeSingleProperty(const QString& name, const QVariant& value) override;
    QString serializeSingleProperty(const QString& name) override;

private:
    static int m_local_counter;
};
