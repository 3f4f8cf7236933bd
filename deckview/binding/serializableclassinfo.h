#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class PropertyInfo;
class SerializableClass;
class SetupDataInfo;

// One node of a display-side mirror of the settings: for every property of
// its settings object it holds an entry named like the property, either the
// property's info or, for a child settings object, the child's node. Screens
// ask a node for a property by property and object name.
class SerializableClassInfo : public QObject
{
    Q_OBJECT
public:
    // Stores the source and takes its object name; the derived classes walk it.
    SerializableClassInfo(SerializableClass* source, QObject* parent);

    virtual void createChildProperty(QVariant value, const char* name) = 0;
    virtual void createSimpleProperty(const char* name) = 0;
    // The info of the property of the node named like the object, or none.
    virtual PropertyInfo* getPropertyInfo(const QString& propertyName, const QString& objectName) const;

    void initializeProperties();
    // The value of the definition's "type=" item; a definition without one
    // is a programming error.
    QString propertyInfoType(const QString& definition) const;
    QString propertyInfoWithoutType(const QString& definition) const;

    void emitAllSignals() const;
    void setAllPropertiesValid(const bool& valid);

    SerializableClass* getSourceClass() const { return m_source; }
    bool hasChildren() const { return m_has_children; }
    QList<SerializableClassInfo*> descendants() const { return m_descendants; }
    // The entry names, in the order of the source's properties.
    QList<QByteArray> entryNames() const { return dynamicPropertyNames(); }

protected:
    // The definition text of a source property, empty when it has none.
    QString definitionOf(const char* propertyName) const;
    void storeEntry(const char* name, PropertyInfo* info);
    // Adds the entries that the source's "SetupInformation" class information
    // names ("Property,Object;..."), found in the setup or local-setup tree.
    void insertSetupEntries(SetupDataInfo* setupTree, SetupDataInfo* localSetupTree, const QString& failureText,
                            bool logObjectName);
    // Calls updateGUI() on every own entry that is a property info.
    void refreshOwnEntries() const;
    // Logs the text and raises it as a programming error of the definitions.
    [[noreturn]] static void fail(const QString& text);

private:
    SerializableClass* m_source = nullptr;
    QList<SerializableClassInfo*> m_descendants;
    bool m_has_children = false;
};
