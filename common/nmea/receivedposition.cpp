/*
 * Checks a parsed position's latitude and longitude and, when the received body is too long to
 * resend, trims decimals until it fits. finishParsing returns an NmeaErrorType number: invalid
 * value when a coordinate is out of range, and wrong field length when trimming cannot save enough
 * characters.
 */
#include "receivedposition.h"

#include "nmea/nmeaerrortype.h"
#include "nmea/nmeamessage.h"
#include "settings/validatedfloatproperty.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// "$", talker, type, "," before the body; "*", checksum, CR LF after it.
constexpr int SentenceOverhead = 1 + 2 + 3 + 1 + 3 + 2;
constexpr int LongestSentence = 82;

bool fieldInRange(const NmeaMessage* message, const char* name, int maxDegrees)
{
    const auto* field = qobject_cast<const ValidatedFloatProperty*>(message->field(name));
    // An absent or invalid field passes; only a valid value is range-checked.
    return !field || !field->isValid() || ReceivedPosition::isInRange(field->getValue(), maxDegrees);
}

// Decimals of a number written with a point; 0 for any other text.
int decimalsOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]*\\.([0-9]+)$"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.capturedLength(1) : 0;
}

} // namespace

bool ReceivedPosition::isInRange(double degreesAndMinutes, int maxDegrees)
{
    // The negated test also refuses NaN. For example, 4530.5 gives 45 degrees and 30.5 minutes.
    // For latitude, 9000.0 passes and 9000.1 does not.
    if (!(degreesAndMinutes >= 0.0))
        return false;
    const double degrees = std::floor(degreesAndMinutes / 100.0);
    const double minutes = degreesAndMinutes - degrees * 100.0;
    return minutes < 60.0 && (degrees < maxDegrees || (degrees == maxDegrees && minutes == 0.0));
}

int ReceivedPosition::finishParsing(const NmeaMessage* message, QString* body, int latitudeField)
{
    const char* refused = !fieldInRange(message, "Latitude", 90)     ? "Latitude"
                          : !fieldInRange(message, "Longitude", 180) ? "Longitude"
                                                                     : nullptr;
    // Trimming runs only when both coordinates have passed.
    const bool fits = refused || fitToSend(body, latitudeField);
    if (!refused && fits)
        return NmeaNoError;
    if (refused)
        qDebug().noquote() << "invalid value" << refused;
    else
        qDebug().noquote() << "wrong field length";
    qDebug().noquote() << message->getType() + "  error in NmeaMessage::deserializeParamaters";
    return refused ? NmeaInvalidValue : NmeaWrongFieldLength;
}

bool ReceivedPosition::fitToSend(QString* body, int latitudeField)
{
    // SentenceOverhead is 15, so a 70-character body gives an excess of 3 characters.
    int excess = body->size() + SentenceOverhead - LongestSentence;
    if (excess <= 0)
        return true;
    QStringList parts = body->split(QLatin1Char(','));
    // Decimals beyond what is worth keeping: four for the minutes of the
    // position (about 0.2 m), one for any other number.
    QVector<int> surplus(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        const bool position = i == latitudeField || i == latitudeField + 2;
        surplus[i] = decimalsOf(parts.at(i)) - (position ? 4 : 1);
    }
    for (; excess > 0; --excess) {
        // Each step chops one last digit from the field with the most surplus decimals, taking the
        // first such field on ties.
        const int most = int(std::max_element(surplus.cbegin(), surplus.cend()) - surplus.cbegin());
        // On failure the body is left as it came, since it is written only after every excess
        // character has been removed.
        if (surplus.at(most) <= 0)
            return false;
        parts[most].chop(1);
        --surplus[most];
    }
    *body = parts.join(QLatin1Char(','));
    return true;
}
