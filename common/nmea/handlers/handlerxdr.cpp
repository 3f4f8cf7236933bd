#include "handlerxdr.h"

HandlerXdr::HandlerXdr(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("XDR"), false, parent, false, false, false)
{
}
