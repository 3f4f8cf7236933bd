#include "handlervevidpt.h"

#include "nmea/nmeadata.h"
#include "nmea/vevidptdata.h"

HandlerVeviDpt::HandlerVeviDpt(QObject* parent)
    : NmeaMultiObjectHandler({NmeaData::instance()->getVeviDtpObject(1)}, QStringLiteral("DPT"), true, parent, true,
                             false)
{
}
