#include "handlerddc.h"

HandlerDdc::HandlerDdc(QObject* parent, QObject* dimmingSetup)
    : NmeaHandler(dimmingSetup, QStringLiteral("DDC"), false, parent, false, true, false)
{
    addPort(UDP);
}
