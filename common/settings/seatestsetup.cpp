/*
 * Builds the record on the setup base and adds no state.
 */
#include "seatestsetup.h"

SeaTestSetup::SeaTestSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
