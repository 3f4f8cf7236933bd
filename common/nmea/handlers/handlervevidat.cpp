/*
 * Writes a received DAT sentence into the store bound at construction. The store then recomputes
 * its derived values, and validMessageReceived is emitted.
 */
#include "handlervevidat.h"

#include "nmea/nmeadata.h"
#include "nmea/sentencetext.h"
#include "nmea/vevidatdata.h"
#include "system/systeminformation.h"

HandlerVeviDat::HandlerVeviDat(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getVeviDatObject(), QStringLiteral("DAT"), false, parent, true, false, false)
{
}

void HandlerVeviDat::handleReceivedMessage(NmeaMessage* message)
{
    const SystemInformation& system = SystemInformation::instance();
    auto* store = qobject_cast<VeviDatData*>(getObject());
    // The sentence is taken only when both isWqmQv7 and isWqmQv7Doppler hold and a store exists.
    // Otherwise it is dropped.
    if (!message || !store || !system.isWqmQv7() || !system.isWqmQv7Doppler())
        return;
    // Only system id 1 is taken. A missing id reads as 0 and is dropped.
    if (SentenceText::intValue(message, "SystemId", 0) != 1)
        return;
    writeObjectProperties(message);
    store->updateCalculatedValues();
    emit validMessageReceived();
}
