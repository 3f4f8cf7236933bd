#include "handlervbw.h"

#include "speedblocks.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"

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
    const SpeedBlocks::Flags flags = SpeedBlocks::invalidateFlaggedBlocks(message);
    const bool valid = flags.vouched && !flags.any;
    setDataValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getObject()))
        emit store->vbwReceived(valid);
    writeObjectProperties(message);
}
