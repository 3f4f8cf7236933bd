#include "handlerhdt.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

HandlerHdt::HandlerHdt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("HDT"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerHdt::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    setDataValid(true);
    // Listeners of the heading do not tell HDT from THS.
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->thsReceived(true);
    writeObjectProperties(message);
}
