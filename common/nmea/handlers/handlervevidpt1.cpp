/*
 * Binds DPT1 to the proprietary depth object. A received sentence is ignored, so the binding
 * serves sending only.
 */
#include "handlervevidpt1.h"

#include "nmea/nmeadata.h"
#include "nmea/vevidptdata.h"

HandlerVeviDpt1::HandlerVeviDpt1(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getVeviDtpObject(), QStringLiteral("DPT1"), true, parent, true, false,
                  false)
{
}

void HandlerVeviDpt1::handleReceivedMessage(NmeaMessage*) {}
