#include "eshistorysetup.h"

#include "system/systeminformation.h"

ESHistorySetup::ESHistorySetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESHistorySetup::ESHistorySetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESHistorySetup::ESHistorySetup(const ESHistorySetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESHistorySetup::setDifferentDefaultValues()
{
    // The junction box defines Recording without a default, so its factory value is 0.
    if (SystemInformation::instance().isSoftwareJB())
        setRecording(0);
}
