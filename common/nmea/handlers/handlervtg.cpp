#include "handlervtg.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"

namespace {

// Before NMEA 2.3 a VTG has no mode indicator; one that carries a course or
// a speed is taken, and its empty fields change nothing.
bool carriesCourseOrSpeed(const NmeaMessage* message)
{
    for (const char* name : {"CourseOverGroundTrue", "CourseOverGroundMagnetic", "SpeedOverGroundKnots",
                             "SpeedOverGroundKmPerH"}) {
        if (SentenceText::isFieldValid(message, name))
            return true;
    }
    return false;
}

} // namespace

HandlerVtg::HandlerVtg(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VTG"), true, parent, false, false, false)
{
    setSentAsReceived();
}

void HandlerVtg::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    const QString mode = SentenceText::receivedText(message, "ModeIndicator");
    const bool valid = SentenceText::isFieldValid(message, "ModeIndicator")
                           ? mode == QLatin1String("A") || mode == QLatin1String("D") || mode == QLatin1String("P")
                           : carriesCourseOrSpeed(message);
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->vtgReceived(valid);
    if (valid)
        writeObjectProperties(message);
}
