/*
 * Builds the record on the setup base and adds no state.
 */
#include "seatestresults.h"

SeaTestResults::SeaTestResults(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
