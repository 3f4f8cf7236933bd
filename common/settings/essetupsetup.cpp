/*
 * Builds the SetupSetup node: the named constructor creates both children with this object as
 * their parent, while the default and copy constructors only pass the reserved name.
 */
#include "essetupsetup.h"

ESSetupSetup::ESSetupSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    m_OptionsSetup = new ESOptionsSetup(this, QStringLiteral("OptionsSetup"));
    m_TransducerSelectSetup = new ESTransducerSelectSetup(this, QStringLiteral("TransducerSelectSetup"));
}

ESSetupSetup::ESSetupSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESSetupSetup::ESSetupSetup(const ESSetupSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}
