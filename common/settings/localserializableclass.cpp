/*
 * Gives each local setting object a numbered ID, the local type tag and a "CU_<name>.txt" file. It
 * rewrites that file after every single-property serialization.
 */
#include "localserializableclass.h"

int LocalSerializableClass::m_local_counter = 0;

LocalSerializableClass::LocalSerializableClass(QObject* parent, const QString& name)
    : SerializableClass(parent, name, false)
{
    // One static counter serves all local objects and is never reset. The first object built gets
    // 2001 and the third gets 2003.
    setID(2001 + m_local_counter++);
    setTypeTag(QStringLiteral("Type_LocalSetup"));
    setFileName(QStringLiteral("CU_") + name + QStringLiteral(".txt"));
}

QString LocalSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    const QString text = SerializableClass::serializeSingleProperty(name, value);
    writeToFile();
    return text;
}

QString LocalSerializableClass::serializeSingleProperty(const QString& name)
{
    const QString text = SerializableClass::serializeSingleProperty(name);
    writeToFile();
    return text;
}
