#include "esothersettings.h"

ESOtherSettings::ESOtherSettings(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESOtherSettings::ESOtherSettings()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESOtherSettings::ESOtherSettings(const ESOtherSettings&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
