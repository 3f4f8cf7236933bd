#include "handlerddc.h"

#include "settings/remotedimmingsetup.h"

HandlerDdc::HandlerDdc(QObject* parent, RemoteDimmingSetup* dimmingSetup)
    : NmeaHandler(dimmingSetup, QStringLiteral("DDC"), false, parent, false, true, false)
{
    addPort(UDP);
}
