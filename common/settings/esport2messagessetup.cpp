/*
 * Constructor only hands parent and name to the serializable base.
 */
#include "esport2messagessetup.h"

ESPort2MessagesSetup::ESPort2MessagesSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
