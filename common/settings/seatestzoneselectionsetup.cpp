/*
 * Builds the record on the setup base and adds no state.
 */
#include "seatestzoneselectionsetup.h"

SeaTestZoneSelectionSetup::SeaTestZoneSelectionSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
