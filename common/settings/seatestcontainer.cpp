/*
 * Builds the sea-trial tree by creating its five child records as QObject children of the
 * container.
 */
#include "seatestcontainer.h"

SeaTestContainer::SeaTestContainer(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Each object name equals its child field's name. Single-property paths are written from
    // object names and read back through field names.
    m_SeaTestStp = new SeaTestSetup(this, QStringLiteral("SeaTestStp"));
    m_SeaTestTempRes = new SeaTestResults(this, QStringLiteral("SeaTestTempRes"));
    m_SeaTestCmds = new SeaTestCommands(this, QStringLiteral("SeaTestCmds"));
    m_SeaTestStatusObj = new SeaTestStatus(this, QStringLiteral("SeaTestStatusObj"));
    m_SeaTestZoneSelStp = new SeaTestZoneSelectionSetup(this, QStringLiteral("SeaTestZoneSelStp"));
}
