/*
 * The default and copy constructors build a parentless object named UNINITIALIZED and copy nothing
 * from the other object.
 */
#include "gainautofunctionsetup.h"

GainAutoFunctionSetup::GainAutoFunctionSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

GainAutoFunctionSetup::GainAutoFunctionSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

GainAutoFunctionSetup::GainAutoFunctionSetup(const GainAutoFunctionSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
