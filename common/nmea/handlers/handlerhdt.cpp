#include "handlerhdt.h"

#include "nmea/nmeadata.h"
#include "nmea/sentencetext.h"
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
    // A gyro without a heading sends the field empty.
    const bool valid = SentenceText::isFieldValid(message, "HeadingTrue");
    setDataValid(valid);
    // Listeners of the heading do not tell HDT from THS.
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->thsReceived(valid);
    if (valid)
        writeObjectProperties(message);
}
