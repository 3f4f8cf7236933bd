/*
 * Binds DAT to the runtime object the caller passes, and ignores every received DAT.
 */
#include "handlerdat.h"

HandlerDat::HandlerDat(QObject* parent, QObject* runtime)
    : NmeaHandler(runtime, QStringLiteral("DAT"), false, parent, false, false, false)
{
}

void HandlerDat::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message);
}
