#pragma once

#include "serializableclassinfo.h"

class EnumPropertyInfo;
class SetupPropertyInfo;
class ValuePropertyInfo;

// A node of the setup or local-setup tree: one setting info of the kind its
// definition's type names, per property; child settings objects get nodes.
class SetupDataInfo : public SerializableClassInfo
{
    Q_OBJECT
public:
    SetupDataInfo(SerializableClass* source, QObject* parent);

    void createChildProperty(QVariant value, const char* name) override;
    void createSimpleProperty(const char* name) override;

    EnumPropertyInfo* getEnumPropertyInfo(const QString& propertyName, const QString& objectName) const;
    ValuePropertyInfo* getValuePropertyInfo(const QString& propertyName, const QString& objectName) const;
    SetupPropertyInfo* getSetupPropertyInfo(const QString& propertyName, const QString& objectName) const;

private:
    // Hands every value-from-enum entry its enumeration: the entry of the
    // same node whose name is the value's name without "Value".
    void connectAppropriateEnumAndValuePropertyInfos();
};
