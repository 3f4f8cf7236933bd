/*
 * Binds DPT2 to the proprietary depth object. A received sentence is ignored, so the binding
 * serves sending only.
 */
#include "handlervevidpt2.h"

#include "nmea/nmeadata.h"
#include "nmea/vevidptdata.h"

HandlerVeviDpt2::HandlerVeviDpt2(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getVeviDtpObject(), QStringLiteral("DPT2"), true, parent, true, false,
                  false)
{
}

void HandlerVeviDpt2::handleReceivedMessage(NmeaMessage*) {}
