// One received sentence through check, factory, parse and the handler of its
// type, as the receiving side runs them. The first byte chooses the way in:
// serial port or network, and which sender the datagram named.

#include "fuzzenvironment.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte, which picks channel and sender, must be there.
    if (size < 1)
        return 0;
    static const char* const channels[] = {"UDP", "Serial_1", "Add_Serial_2", ""};
    static const char* const senders[] = {"", "XX9998", "KV9998", "KV1111", "EF0003", "SD0105"};
    // way % 4 picks the channel and (way / 4) % 6 the sender: 0x04 gives UDP from XX9998, and 0x01
    // gives Serial_1 with the first sender entry.
    const uint8_t way = data[0];
    const QString sentence = QString::fromLatin1(FuzzEnvironment::bytes(data + 1, size - 1));

    // A non-zero result rejects the sentence before any parsing.
    if (NmeaMessage::validateMessage(sentence) != 0)
        return 0;
    const int star = sentence.indexOf(QLatin1Char('*'));
    // Takes the text between the leading character and the '*', or to the end: "$GPGGA,1,2*7A"
    // gives "GPGGA,1,2", whose address is GPGGA and whose body is "1,2".
    const QString covered = sentence.mid(1, star < 0 ? -1 : star - 1);
    const QString address = covered.section(QLatin1Char(','), 0, 0);
    const QString body = covered.section(QLatin1Char(','), 1);
    const bool proprietary = address.startsWith(QLatin1String(NmeaMessage::ProprietaryTalker));
    // Proprietary addresses keep the whole proprietary prefix as talker; others split after two
    // characters, so GPGGA gives GP and GGA.
    const QString talker = proprietary ? QString::fromLatin1(NmeaMessage::ProprietaryTalker) : address.left(2);
    const QString type = address.mid(talker.size());
    std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
    if (!message)
        return 0;
    if (message->deserializeParameters(body) != 0)
        return 0;
    // Rebuilds the sentence from the parsed fields, so serialization runs on every parsed input as
    // well.
    message->getCompleteMessage();
    message->setSource_channel(QString::fromLatin1(channels[way % 4]));
    message->setSource_sfi(QString::fromLatin1(senders[(way / 4) % 6]));
    // Types without a handler stop after parsing.
    if (NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler(talker, type))
        handler->handleReceivedMessage(message.get());
    FuzzEnvironment::settle();
    return 0;
}
