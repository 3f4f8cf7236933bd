/*
 * Creates the two transducer setups as children and gives the second one defaults of its own.
 */
#include "estransducerselectsetup.h"

ESTransducerSelectSetup::ESTransducerSelectSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Both children are of one class and differ only by the name given here.
    m_TransducerSetup1 = new EsTransducerSetup(this, QStringLiteral("TransducerSetup1"));
    m_TransducerSetup2 = new EsTransducerSetup(this, QStringLiteral("TransducerSetup2"));
}

ESTransducerSelectSetup::ESTransducerSelectSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESTransducerSelectSetup::ESTransducerSelectSetup(const ESTransducerSelectSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// Only the second setup is touched; the first keeps whatever Position and ApprovedPrimary it
// already had.
void ESTransducerSelectSetup::setDifferentDefaultValues()
{
    m_TransducerSetup2->setPosition(4);        // Not_Connected
    m_TransducerSetup2->setApprovedPrimary(1); // No
}
