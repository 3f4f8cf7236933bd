/*
 * Builds one node of a tree that mirrors a settings object. initializeProperties walks the
 * source's Qt properties. Through the derived classes, it creates a child node for a property that
 * holds a settings object, and an info for any other property. Both are stored as dynamic
 * properties under the source property's name. A property's definition is the source class's class
 * information keyed by that name, and its "type=" item selects the kind of info. Lookups match
 * nodes by object name among this node and its descendants. Refresh and validity calls reach only
 * nodes without children.
 */
#include "serializableclassinfo.h"

#include "propertyinfo.h"
#include "setupdatainfo.h"
#include "setuppropertyinfo.h"

#include "settings/serializableclass.h"
#include "settings/settingserror.h"

#include <QDebug>
#include <QMetaClassInfo>
#include <QMetaProperty>

namespace {
// Only pointer-to-QObject values that cast to SerializableClass count; anything else, including a
// null pointer, becomes a simple property.
bool holdsSettingsObject(const QVariant& value)
{
    return (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
           && qobject_cast<SerializableClass*>(value.value<QObject*>());
}

// Index of the first blank-separated part that carries the type key, or -1.
int typeItemIndex(const QStringList& parts)
{
    for (int i = 0; i < parts.size(); ++i) {
        // Case-insensitive, so "Type=enum" is found too.
        if (parts.at(i).contains(QLatin1String("type="), Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
} // namespace

SerializableClassInfo::SerializableClassInfo(SerializableClass* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    if (m_source)
        setObjectName(m_source->objectName());
}

void SerializableClassInfo::initializeProperties()
{
    const QMetaObject* meta = m_source->metaObject();
    // Starts at 1 to skip property 0, QObject's objectName.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        const QVariant value = m_source->property(name);
        if (holdsSettingsObject(value))
            createChildProperty(value, name);
        else
            createSimpleProperty(name);
    }
    // findChildren searches recursively, so the list holds grandchildren too; it has to run after
    // every child node is built.
    m_descendants = findChildren<SerializableClassInfo*>();
    m_has_children = !m_descendants.isEmpty();
}

QString SerializableClassInfo::propertyInfoType(const QString& definition) const
{
    const QStringList parts = definition.split(QLatin1Char(' '));
    const int index = typeItemIndex(parts);
    if (index < 0) {
        qDebug() << definition;
        throw SettingsError(QStringLiteral("no type specified for property info (SerializableClassInfo::propertyInfoType())"));
    }
    // "type=enum min=0" gives "enum"; only the text between the first and second '=' counts, and a
    // bare "type=" gives an empty type.
    return parts.at(index).split(QLatin1Char('=')).value(1);
}

QString SerializableClassInfo::propertyInfoWithoutType(const QString& definition) const
{
    // Only the first type part is removed, and the rest is rejoined as it was: "type=value min=0
    // max=10" gives "min=0 max=10".
    QStringList parts = definition.split(QLatin1Char(' '));
    const int index = typeItemIndex(parts);
    if (index >= 0)
        parts.removeAt(index);
    return parts.join(QLatin1Char(' '));
}

QString SerializableClassInfo::definitionOf(const char* propertyName) const
{
    const QMetaObject* meta = m_source->metaObject();
    const int index = meta->indexOfClassInfo(propertyName);
    return index < 0 ? QString() : QString::fromUtf8(meta->classInfo(index).value());
}

void SerializableClassInfo::storeEntry(const char* name, PropertyInfo* info)
{
    // The trees own their infos, so a node that fails half-built leaves nothing behind.
    info->setParent(this);
    // Stored as a QVariant holding the info pointer; getPropertyInfo reads it back under the same
    // name.
    setProperty(name, QVariant::fromValue(info));
}

PropertyInfo* SerializableClassInfo::getPropertyInfo(const QString& propertyName, const QString& objectName) const
{
    // A matching own name reads this node's entry. Otherwise the first descendant with that name
    // is asked, and because its own name matches, the recursion stops there.
    if (this->objectName() == objectName) {
        const QVariant entry = property(propertyName.toLatin1().constData());
        return entry.isValid() ? entry.value<PropertyInfo*>() : nullptr;
    }
    const auto* node = findChild<SerializableClassInfo*>(objectName);
    return node ? node->getPropertyInfo(propertyName, objectName) : nullptr;
}

void SerializableClassInfo::insertSetupEntries(SetupDataInfo* setupTree, SetupDataInfo* localSetupTree,
                                               const QString& failureText, bool logObjectName)
{
    const QMetaObject* meta = m_source->metaObject();
    const int index = meta->indexOfClassInfo("SetupInformation");
    if (index < 0)
        return;
    // "Speed,Log;Depth,Sounder" adds entry "Speed" taken from object "Log" and entry "Depth" from
    // object "Sounder". The setup tree is searched first, and the local-setup tree only when the
    // first finds nothing.
    const QStringList items = QString::fromUtf8(meta->classInfo(index).value()).split(QLatin1Char(';'));
    for (const QString& item : items) {
        const QStringList names = item.split(QLatin1Char(','));
        const QString property = names.value(0);
        const QString object = names.value(1);
        PropertyInfo* info = setupTree ? setupTree->getSetupPropertyInfo(property, object) : nullptr;
        if (!info && localSetupTree)
            info = localSetupTree->getSetupPropertyInfo(property, object);
        // A missing entry logs the property name, with the object name when asked, and aborts with
        // the caller's text.
        if (!info) {
            if (logObjectName)
                qDebug() << property << " from: " << object;
            else
                qDebug() << property;
            throw SettingsError(failureText);
        }
        // Stored without a change of parent, so the info stays owned by the tree it came from.
        setProperty(property.toLatin1().constData(), QVariant::fromValue(info));
    }
}

void SerializableClassInfo::refreshOwnEntries() const
{
    // Each own dynamic property is looked up by its name on this node.
    for (const QByteArray& name : dynamicPropertyNames()) {
        if (PropertyInfo* info = getPropertyInfo(QString::fromLatin1(name), objectName()))
            info->updateGUI();
    }
}

// A node with children refreshes its descendants only; each is visited once.
void SerializableClassInfo::emitAllSignals() const
{
    if (!m_has_children) {
        refreshOwnEntries();
        return;
    }
    // Nodes with children are skipped, because their leaves are in this same recursive list.
    for (const SerializableClassInfo* node : m_descendants) {
        if (!node->hasChildren())
            node->refreshOwnEntries();
    }
}

void SerializableClassInfo::setAllPropertiesValid(const bool& valid)
{
    if (!m_has_children) {
        // A leaf sets validity on its source, then refreshes so the shown values follow.
        m_source->setAllPropertiesValid(valid);
        refreshOwnEntries();
        return;
    }
    for (SerializableClassInfo* node : m_descendants) {
        if (!node->hasChildren())
            node->setAllPropertiesValid(valid);
    }
}

void SerializableClassInfo::fail(const QString& text)
{
    qDebug() << text;
    throw SettingsError(text);
}
