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
    bool valid = true;
    for (const StatusAndSpeeds& entry : qualifiedSpeeds) {
        if (SentenceText::receivedText(message, entry.status) != QLatin1String("V"))
            continue;
        valid = false;
        // A speed flagged invalid keeps its stored value, which then ages out.
        for (const char* speed : entry.speeds) {
            if (speed)
                SentenceText::invalidate(message, speed);
        }
    }
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->vbwReceived(valid);
    writeObjectProperties(message);
}
