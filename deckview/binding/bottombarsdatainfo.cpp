/*
 * Builds the node over the bottom-bar descriptions: the constructor reads the class's properties
 * and then inserts the entries named by the setup trees, while both per-property creation hooks
 * only report a failure.
 */
#include "bottombarsdatainfo.h"

BottomBarsDataInfo::BottomBarsDataInfo(SerializableClass* source, SetupDataInfo* setupTree,
                                       SetupDataInfo* localSetupTree, QObject* parent)
    : SerializableClassInfo(source, parent)
    , m_setup_tree(setupTree)
    , m_local_setup_tree(localSetupTree)
{
    initializeProperties();
    // Both the shared and the local setup tree are passed; the message is the one reported for an
    // entry that is missing.
    insertSetupEntries(m_setup_tree, m_local_setup_tree,
                       QStringLiteral("No such property in setup_info_source_class. "
                                      "(BottomBarsDataInfo::insertSetupProperties())"),
                       true);
}

void BottomBarsDataInfo::createChildProperty(QVariant value, const char* name)
{
    fail(QStringLiteral("BottomBarsDataInfo::createChildProperty not implemented"));
}

void BottomBarsDataInfo::createSimpleProperty(const char* name)
{
    fail(QStringLiteral("BottomBarsDataInfo::createSimpleProperty not implemented"));
}
