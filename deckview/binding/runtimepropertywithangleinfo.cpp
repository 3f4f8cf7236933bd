/*
 * Binds a runtime value to a second runtime value that holds an angle. The constructor reads only
 * the angle property's name from the definition. The angle info itself is supplied later through
 * setAnglePropertyInfo, and from then on the angle's value and integrity changes are re-emitted as
 * this object's own.
 */
#include "runtimepropertywithangleinfo.h"

#include "settings/propertydefinition.h"
#include "settings/settingserror.h"

#include <QDebug>

RuntimePropertyWithAngleInfo::RuntimePropertyWithAngleInfo(const QString& definition, SerializableClass* source)
    : RuntimePropertyInfo(definition, source)
{
    // If several items name an angle property, the last one wins.
    for (const QString& item : PropertyDefinition::items(definition)) {
        if (item.contains(QLatin1Char('=')) && item.contains(QLatin1String("angleProperty="), Qt::CaseInsensitive))
            m_angle_property_name = PropertyDefinition::itemValue(item);
    }
    if (m_angle_property_name.isEmpty()) {
        qDebug() << QStringLiteral("Angle property not defined for property: ") + getName();
        throw SettingsError(QStringLiteral("Angle property not defined!"));
    }
}

void RuntimePropertyWithAngleInfo::setAnglePropertyInfo(RuntimePropertyInfo* angle)
{
    // Disconnects the previous angle so that a replacement does not forward twice; a null angle
    // only clears the link.
    if (m_angle) {
        disconnect(m_angle, &PropertyInfo::valueChanged, this, &PropertyInfo::valueChanged);
        disconnect(m_angle, &PropertyInfo::integrityChanged, this, &PropertyInfo::integrityChanged);
    }
    m_angle = angle;
    if (!m_angle)
        return;
    connect(m_angle, &PropertyInfo::valueChanged, this, &PropertyInfo::valueChanged);
    connect(m_angle, &PropertyInfo::integrityChanged, this, &PropertyInfo::integrityChanged);
}
