/*
 * Builds one node of the runtime tree over a runtime settings object. A child settings object
 * becomes a child node that shares both setup trees. A simple property becomes a runtime property
 * info, stored as a dynamic property of the node, or kept in a separate map when its definition
 * hides it. After the tree is built, infos with an angle are linked to their angle info, and then
 * the setup entries are inserted.
 */
#include "runtimedatainfo.h"

#include "runtimepropertyinfo.h"
#include "runtimepropertywithangleinfo.h"

#include "settings/serializableclass.h"
#include "settings/settingserror.h"

#include <QDebug>

RuntimeDataInfo::RuntimeDataInfo(SerializableClass* source, SetupDataInfo* setupTree, SetupDataInfo* localSetupTree,
                                 QObject* parent)
    : SerializableClassInfo(source, parent)
    , m_setup_tree(setupTree)
    , m_local_setup_tree(localSetupTree)
{
    initializeProperties();
    // This must follow initializeProperties, because linking looks up angle infos among every info
    // of this node, hidden ones included.
    setAngleProperties();
    insertSetupEntries(m_setup_tree, m_local_setup_tree,
                       QStringLiteral("No such property in setup_info_source_class. "
                                      "(RuntimeDataInfo::insertSetupProperties())"),
                       false);
}

void RuntimeDataInfo::createChildProperty(QVariant value, const char* name)
{
    // The child node takes the same two setup trees and is parented to this node.
    auto* child = new RuntimeDataInfo(qobject_cast<SerializableClass*>(value.value<QObject*>()), m_setup_tree,
                                      m_local_setup_tree, this);
    setProperty(name, QVariant::fromValue(child));
}

void RuntimeDataInfo::createSimpleProperty(const char* name)
{
    const QString definition = definitionOf(name);
    const QString type = propertyInfoType(definition);
    // Only definitions whose type contains "runtime" are accepted; any other type is logged and
    // reported through fail.
    if (!type.contains(QLatin1String("runtime"), Qt::CaseInsensitive)) {
        qDebug() << type;
        fail(QStringLiteral("wrong type of property info RuntimeDataInfo::createSimpleProperty()"));
    }
    const QString rest = propertyInfoWithoutType(definition);
    RuntimePropertyInfo* info = rest.contains(QLatin1String("angleProperty="))
                                    ? new RuntimePropertyWithAngleInfo(rest, getSourceClass())
                                    : new RuntimePropertyInfo(rest, getSourceClass());
    // A hidden info is parented to this node but is not set as a property, so only lookups by name
    // reach it.
    if (!rest.contains(QLatin1String("shownOnSideInfo=false"))) {
        info->setParent(this);
        setProperty(name, QVariant::fromValue(info));
        return;
    }
    info->setParent(this);
    // An earlier hidden info of the same name is deleted before it is replaced; when there is
    // none, value() returns null and the delete does nothing.
    delete m_hidden.value(info->getName());
    m_hidden.insert(info->getName(), info);
}

PropertyInfo* RuntimeDataInfo::getPropertyInfo(const QString& propertyName, const QString& objectName) const
{
    if (PropertyInfo* info = SerializableClassInfo::getPropertyInfo(propertyName, objectName))
        return info;
    return m_hidden.value(propertyName);
}

RuntimePropertyInfo* RuntimeDataInfo::getRuntimePropertyInfo(const QString& propertyName) const
{
    // The lookup uses this node's own source object name, so an angle property must belong to the
    // same node.
    return qobject_cast<RuntimePropertyInfo*>(getPropertyInfo(propertyName, getSourceClass()->objectName()));
}

PropertyInfo* RuntimeDataInfo::getNextPropertyInfo(const QString& propertyName)
{
    const QList<QByteArray> names = entryNames();
    if (names.isEmpty())
        return nullptr;
    const int index = names.indexOf(propertyName.toLatin1());
    // For entries a, b, c, the name "b" gives c, while "c" and any unknown name give a.
    const int next = (index < 0 || index == names.size() - 1) ? 0 : index + 1;
    return property(names.at(next).constData()).value<PropertyInfo*>();
}

QStringList RuntimeDataInfo::getPropertyNamesList() const
{
    QStringList names;
    for (const QByteArray& name : entryNames())
        names.append(QString::fromLatin1(name.constData()));
    return names;
}

void RuntimeDataInfo::setAngleProperties()
{
    for (const QByteArray& name : entryNames())
        setAngleProperty_ForProperty(property(name.constData()).value<PropertyInfo*>());
    for (RuntimePropertyInfo* hidden : qAsConst(m_hidden))
        setAngleProperty_ForProperty(hidden);
}

void RuntimeDataInfo::setAngleProperty_ForProperty(PropertyInfo* info)
{
    auto* withAngle = qobject_cast<RuntimePropertyWithAngleInfo*>(info);
    if (!withAngle)
        return;
    RuntimePropertyInfo* angle = getRuntimePropertyInfo(withAngle->getAnglePropertyName());
    if (!angle) {
        qDebug() << "No such property in ES Runtime class: " << withAngle->getAnglePropertyName();
        // An angle name that resolves to nothing stops construction with SettingsError.
        throw SettingsError(QStringLiteral("No such property in ES Runtime class: "));
    }
    withAngle->setAnglePropertyInfo(angle);
}
