/*
 * Builds the nodes of the setup and local-setup trees. The constructor walks the source at once,
 * so child nodes build recursively through createChildProperty. It then pairs each value-from-enum
 * entry with its enumeration, so a node is complete when construction returns. The kind of each
 * info is picked from its definition's type by case-insensitive substring.
 */
#include "setupdatainfo.h"

#include "enumpropertyinfo.h"
#include "enumwithdifferentunitspropertyinfo.h"
#include "runtimeenumpropertyinfo.h"
#include "valuefromenumpropertyinfo.h"
#include "valuepropertyinfo.h"

#include "settings/serializableclass.h"

#include <QDebug>

namespace {
// A case-insensitive substring test, so a type matches any longer word containing it.
bool names(const QString& type, const char* word)
{
    return type.contains(QLatin1String(word), Qt::CaseInsensitive);
}
} // namespace

SetupDataInfo::SetupDataInfo(SerializableClass* source, QObject* parent)
    : SerializableClassInfo(source, parent)
{
    // Pairing has to come after the walk, because it needs every entry of this node.
    initializeProperties();
    connectAppropriateEnumAndValuePropertyInfos();
}

void SetupDataInfo::createChildProperty(QVariant value, const char* name)
{
    // The child's constructor builds its whole subtree before it is stored; being parented to this
    // node lets findChild and findChildren reach it.
    auto* child = new SetupDataInfo(qobject_cast<SerializableClass*>(value.value<QObject*>()), this);
    setProperty(name, QVariant::fromValue(child));
}

// The longer type words come first: they contain "value" and "enum".
void SetupDataInfo::createSimpleProperty(const char* name)
{
    const QString definition = definitionOf(name);
    const QString type = propertyInfoType(definition);
    const QString rest = propertyInfoWithoutType(definition);
    SerializableClass* source = getSourceClass();
    PropertyInfo* info = nullptr;
    // "runtimeSetupInfoEnum" also contains "enum", so it is tested before the plain "enum".
    if (names(type, "valueFromEnum"))
        info = new ValueFromEnumPropertyInfo(rest, source);
    else if (names(type, "enumWithDifferentUnits"))
        info = new EnumWithDifferentUnitsPropertyInfo(rest, source);
    else if (names(type, "runtimeSetupInfoEnum"))
        info = new RuntimeEnumPropertyInfo(rest, source);
    else if (names(type, "value"))
        info = new ValuePropertyInfo(rest, source);
    else if (names(type, "enum"))
        info = new EnumPropertyInfo(rest, source);
    // An unknown type is logged and aborts construction.
    if (!info) {
        qDebug() << type;
        fail(QStringLiteral("wrong type of property info SetupDataInfo::createSimpleProperty"));
    }
    // Parents the info to this node, which owns it from here on.
    storeEntry(name, info);
}

void SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()
{
    for (const QByteArray& name : entryNames()) {
        // Only value-from-enum entries are paired; looking up under this node's own name reads its
        // own entry.
        auto* value = qobject_cast<ValueFromEnumPropertyInfo*>(getPropertyInfo(QString::fromLatin1(name), objectName()));
        if (!value)
            continue;
        // Every "Value" is removed, case-sensitively: "DampingValue" pairs with "Damping" of the
        // same node.
        const QString enumName = QString::fromLatin1(name).remove(QStringLiteral("Value"));
        EnumPropertyInfo* enumInfo = getEnumPropertyInfo(enumName, objectName());
        // A partner that is missing, or is not an enumeration, aborts construction of the node.
        if (!enumInfo)
            fail(QStringLiteral(
                "wrong ValueFromEnum and Enum pair in SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()"));
        value->setEnumPropertyInfo(enumInfo);
    }
}

EnumPropertyInfo* SetupDataInfo::getEnumPropertyInfo(const QString& propertyName, const QString& objectName) const
{
    // qobject_cast yields null for a missing entry and for an entry of another kind.
    return qobject_cast<EnumPropertyInfo*>(getPropertyInfo(propertyName, objectName));
}

ValuePropertyInfo* SetupDataInfo::getValuePropertyInfo(const QString& propertyName, const QString& objectName) const
{
    return qobject_cast<ValuePropertyInfo*>(getPropertyInfo(propertyName, objectName));
}

SetupPropertyInfo* SetupDataInfo::getSetupPropertyInfo(const QString& propertyName, const QString& objectName) const
{
    return qobject_cast<SetupPropertyInfo*>(getPropertyInfo(propertyName, objectName));
}
