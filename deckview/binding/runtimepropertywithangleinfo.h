#pragma once

#include "runtimepropertyinfo.h"

#include <QPointer>

// A runtime value shown together with a second runtime value holding an
// angle: a change of the angle refreshes whatever shows this value.
class RuntimePropertyWithAngleInfo : public RuntimePropertyInfo
{
    Q_OBJECT
public:
    // Without "angleProperty=" it raises SettingsError "Angle property not defined!".
    RuntimePropertyWithAngleInfo(const QString& definition, SerializableClass* source);

    void setAnglePropertyInfo(RuntimePropertyInfo* angle);
    RuntimePropertyInfo* getAnglePropertyInfo() const { return m_angle; }
    QString getAnglePropertyName() const { return m_angle_property_name; }

private:
    QPointer<RuntimePropertyInfo> m_angle;
    QString m_angle_property_name;
};
