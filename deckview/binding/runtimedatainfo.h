#pragma once

#include "serializableclassinfo.h"

#include <QMap>
#include <QStringList>

class RuntimePropertyInfo;

// A node of the runtime tree: one runtime info per measured value. Values
// whose definitions say "shownOnSideInfo=false" are kept apart: they are
// found by name but neither listed nor reached by cycling.
class RuntimeDataInfo : public SerializableClassInfo
{
    Q_OBJECT
public:
    RuntimeDataInfo(SerializableClass* source, SetupDataInfo* setupTree, SetupDataInfo* localSetupTree,
                    QObject* parent);

    void createChildProperty(QVariant value, const char* name) override;
    void createSimpleProperty(const char* name) override;
    // Falls back on the hidden values, whatever the object name says.
    PropertyInfo* getPropertyInfo(const QString& propertyName, const QString& objectName) const override;

    RuntimePropertyInfo* getRuntimePropertyInfo(const QString& propertyName) const;
    // The listed entry after the named one, the first after the last or for
    // an unknown name; none when nothing is listed.
    PropertyInfo* getNextPropertyInfo(const QString& propertyName);
    QStringList getPropertyNamesList() const;

private:
    void setAngleProperties();
    void setAngleProperty_ForProperty(PropertyInfo* info);

    SetupDataInfo* m_setup_tree = nullptr;
    SetupDataInfo* m_local_setup_tree = nullptr;
    QMap<QString, RuntimePropertyInfo*> m_hidden;
};
