#include "handlervevidpt.h"

#include "nmea/nmeadata.h"
#include "nmea/vevidptdata.h"

HandlerVeviDpt::HandlerVeviDpt(QObject* parent)
    : NmeaMultiObjectHandler({NmeaData::instance()->getVeviDtpObject(1)}, QStringLiteral("DPT"), true, parent, true,
                             false)
{
}

void HandlerVeviDpt::handleReceivedMessage(NmeaMessage* message)
{
    // Another unit's depth must not overwrite what this unit publishes.
    Q_UNUSED(message);
}
