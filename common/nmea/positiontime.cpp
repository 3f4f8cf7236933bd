/*
 * Marks the UtcOfPosition field of a position sentence invalid unless its channel and SFI name the
 * configured ZDA time source. A null message is ignored.
 */
#include "positiontime.h"

#include "nmea/nmeamessage.h"
#include "nmea/zdatimesource.h"
#include "settings/validatedproperty.h"

void PositionTime::keepOnlyFromTimeSource(NmeaMessage* message)
{
    if (!message || ZdaTimeSource::isConfiguredSource(message->source_channel(), message->getSource_sfi()))
        return;
    if (ValidatedProperty* time = message->field("UtcOfPosition"))
        time->setValid(false);
}
