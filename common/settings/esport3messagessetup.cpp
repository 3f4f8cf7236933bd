/*
 * Constructor only hands parent and name to the serializable base.
 */
#include "esport3messagessetup.h"

ESPort3MessagesSetup::ESPort3MessagesSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
