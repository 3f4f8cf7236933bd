#include "handlervbw.h"

#include "nmea/sentencetext.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

namespace {

// Each status field and the speeds it qualifies.
struct StatusAndSpeeds
{
    const char* status;
    const char* speeds[2];
};

const StatusAndSpeeds qualifiedSpeeds[] = {
    {"StatusWaterSpeed", {"LongitudinalWaterSpeed", "TransverseWaterSpeed"}},
    {"StatusGroundSpeed", {"LongitudinalGroundSpeed", "TransverseGroundSpeed"}},
    {"StatusSternWaterSpeed", {"SternTransverseWaterSpeed", nullptr}},
    {"StatusSternGroundSpeed", {"SternTransverseGroundSpeed", nullptr}},
};

} // namespace

HandlerVbw::HandlerVbw(QObject* parent)
    : HandlerVbw(QStringLiteral("VBW"), false, parent)
{
}

HandlerVbw::HandlerVbw(const QString& mnemonic, bool noTalker, QObject* parent)
    : NmeaHandler(NmeaData::instance(), mnemonic, true, parent, false, false, noTalker)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerVbw::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Logs before NMEA 3.0 send no stern fields: a status that is missing
    // vouches for nothing, but it flags nothing invalid either.
    bool flaggedInvalid = false;
    bool vouched = false;
    for (const StatusAndSpeeds& entry : qualifiedSpeeds) {
        const QString status = SentenceText::receivedText(message, entry.status);
        flaggedInvalid = flaggedInvalid || status == QLatin1String("V");
        vouched = vouched || status == QLatin1String("A");
        if (status == QLatin1String("A"))
            continue;
        // A speed not vouched for keeps its stored value, which then ages out.
        for (const char* speed : entry.speeds) {
            if (speed)
                SentenceText::invalidate(message, speed);
        }
    }
    const bool valid = vouched && !flaggedInvalid;
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->vbwReceived(valid);
    writeObjectProperties(message);
}
