#pragma once

#include "serializableclassinfo.h"

// The node over the bottom-bar descriptions: a carrier of class information
// without properties of its own; it only takes entries named by its
// "SetupInformation", if it has one.
class BottomBarsDataInfo : public SerializableClassInfo
{
    Q_OBJECT
public:
    BottomBarsDataInfo(SerializableClass* source, SetupDataInfo* setupTree, SetupDataInfo* localSetupTree,
                       QObject* parent);

    void createChildProperty(QVariant value, const char* name) override;
    void createSimpleProperty(const char* name) override;

private:
    SetupDataInfo* m_setup_tree = nullptr;
    SetupDataInfo* m_local_setup_tree = nullptr;
};
