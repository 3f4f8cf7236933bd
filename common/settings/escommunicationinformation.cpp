#include "escommunicationinformation.h"

ESCommunicationInformation::ESCommunicationInformation(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    setTypeTag(QStringLiteral("Type_SetupCommsInfo"));
    // Monitor state is transient: the junction box neither saves nor re-sends it.
    setRelay(false);
    populateValidityHash(true);
}

ESCommunicationInformation::ESCommunicationInformation()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESCommunicationInformation::ESCommunicationInformation(const ESCommunicationInformation&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
