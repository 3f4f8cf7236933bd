/*
 * Registers the property-info pointer types as meta types and answers lookups into the four trees
 * that subclasses fill in initializeMembers. Each lookup returns null when its tree is not set or
 * nothing matches.
 */
#include "abstractdatainfoclass.h"

#include "bottombarsdatainfo.h"
#include "enumpropertyinfo.h"
#include "runtimedatainfo.h"
#include "runtimeenumpropertyinfo.h"
#include "runtimepropertywithangleinfo.h"
#include "setupdatainfo.h"
#include "valuefromenumpropertyinfo.h"

#include <QMetaType>

namespace {
// Registers only names the meta-type system does not know yet, so building several instances
// registers each name once.
template <typename T>
void registerOnce(const char* name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}
} // namespace

AbstractDataInfoClass::AbstractDataInfoClass(QObject* parent)
    : QObject(parent)
{
    registerSerializableClassesAsMetaTypes();
}

// The entries of the trees are pointers in variants, named as the screens name them.
void AbstractDataInfoClass::registerSerializableClassesAsMetaTypes()
{
    // The names must be written exactly as here, with or without the space before '*'. A variant
    // looked up by a different spelling is not found.
    registerOnce<SerializableClassInfo*>("SerializableClassInfo*");
    registerOnce<SetupDataInfo*>("SetupDataInfo *");
    registerOnce<RuntimeDataInfo*>("RuntimeDataInfo *");
    registerOnce<BottomBarsDataInfo*>("BottomBarsDataInfo *");
    registerOnce<PropertyInfo*>("PropertyInfo *");
    registerOnce<SetupPropertyInfo*>("SetupPropertyInfo *");
    registerOnce<EnumPropertyInfo*>("EnumPropertyInfo *");
    registerOnce<ValuePropertyInfo*>("ValuePropertyInfo *");
    registerOnce<ValueFromEnumPropertyInfo*>("ValueFromEnumPropertyInfo *");
    registerOnce<RuntimePropertyInfo*>("RuntimePropertyInfo *");
    registerOnce<RuntimeEnumPropertyInfo*>("RuntimeEnumPropertyInfo*");
    registerOnce<RuntimePropertyWithAngleInfo*>("RuntimePropertyWithAngleInfo *");
}

SetupPropertyInfo* AbstractDataInfoClass::getSetupPropertyInfo(const QString& prefix, const QString& propertyName,
                                                               const QString& objectName) const
{
    // Any prefix other than exactly "ls" selects the setup tree, so an empty or misspelled prefix
    // still searches the setup tree.
    const SetupDataInfo* tree = prefix == QLatin1String("ls") ? m_local_setup_info : m_setup_info;
    return tree ? tree->getSetupPropertyInfo(propertyName, objectName) : nullptr;
}

PropertyInfo* AbstractDataInfoClass::getRuntimePropertyInfo(const QString& propertyName) const
{
    // Runtime values are always looked up under the object name "ESRuntime".
    return m_runtime_info ? m_runtime_info->getPropertyInfo(propertyName, QStringLiteral("ESRuntime")) : nullptr;
}

PropertyInfo* AbstractDataInfoClass::getNextRuntimePropertyInfo(const QString& propertyName) const
{
    return m_runtime_info ? m_runtime_info->getNextPropertyInfo(propertyName) : nullptr;
}

QStringList AbstractDataInfoClass::getRuntimePropertyNamesList() const
{
    return m_runtime_info ? m_runtime_info->getPropertyNamesList() : QStringList();
}

PropertyInfo* AbstractDataInfoClass::getBottomBarPropertyInfo(const QString& propertyName,
                                                              const QString& objectName) const
{
    // The object name must equal the bottom-bars tree's own objectName. Otherwise the result is
    // null, even if the property exists in the tree.
    if (!m_bottom_bars_info || m_bottom_bars_info->objectName() != objectName)
        return nullptr;
    return m_bottom_bars_info->getPropertyInfo(propertyName, objectName);
}
