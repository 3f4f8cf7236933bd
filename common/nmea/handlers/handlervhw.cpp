/*
 * Fills outgoing VHW sentences: after the base class writes the values, the unit fields get N and
 * K, and a valid knots speed is converted into the km/h field; otherwise that field stays as the
 * base class wrote it.
 */
#include "handlervhw.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"
#include "nmea/nmeaoutputdata.h"
#include "nmea/sentencetext.h"
#include "settings/validatedfloatproperty.h"

namespace {
const double kKilometresPerNauticalMile = 1.852;
} // namespace

HandlerVhw::HandlerVhw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VHW"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerVhw::prepareMessageForSending(NmeaMessage* message)
{
    if (!message)
        return;
    NmeaHandler::prepareMessageForSending(message);
    SentenceText::setFieldText(message, "Knots", QStringLiteral("N"));
    SentenceText::setFieldText(message, "Kilometers", QStringLiteral("K"));
    if (!SentenceText::isFieldValid(message, "LongitudinalWaterSpeed"))
        return;
    const double knots = SentenceText::floatValue(message, "LongitudinalWaterSpeed", 0.0);
    // 10 knots becomes 10 × 1.852 = 18.52 km/h; a field of another type is left unset.
    if (auto* kmh = qobject_cast<ValidatedFloatProperty*>(message->field("LongitudinalWaterSpeedKm")))
        kmh->setValue(knots * kKilometresPerNauticalMile);
}
