/*
 * Constructor passes parent and name straight to the serializable base.
 */
#include "esport1messagessetup.h"

ESPort1MessagesSetup::ESPort1MessagesSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}
