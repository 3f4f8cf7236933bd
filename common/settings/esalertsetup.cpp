/*
 * Builds the alert setup and narrows the deep alert's editor minimum to follow the shallow alarm.
 */
#include "esalertsetup.h"

#include "floatvalidator.h"

ESAlertSetup::ESAlertSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESAlertSetup::ESAlertSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESAlertSetup::ESAlertSetup(const ESAlertSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

std::unique_ptr<Validator> ESAlertSetup::fieldValidator(const QString& name) const
{
    std::unique_ptr<Validator> validator = SetupSerializableClass::fieldValidator(name);
    if (name == QLatin1String("AlertDeep")) {
        // Only a FloatValidator is changed; a missing or other validator comes back as the base
        // made it. AlarmShallow 12.5 gives a minimum of 17.5.
        if (auto* limits = dynamic_cast<FloatValidator*>(validator.get()))
            limits->setMin(static_cast<float>(getAlarmShallow() + kDeepBelowShallow));
    }
    return validator;
}
