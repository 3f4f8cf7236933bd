/*
 * Builds the record on the setup base and adds no state.
 */
#include "seatestcommands.h"

SeaTestCommands::SeaTestCommands(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
