#include "handlersrp.h"

HandlerSrp::HandlerSrp(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SRP"), false, parent, false, false, false)
{
    addPort(UDP);
}
