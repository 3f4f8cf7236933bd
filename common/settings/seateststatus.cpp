/*
 * Builds the record on the setup base and adds no state.
 */
#include "seateststatus.h"

SeaTestStatus::SeaTestStatus(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
