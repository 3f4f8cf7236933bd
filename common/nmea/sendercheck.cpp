/*
 * Decides whether a received sentence may be believed (isFrom) or obeyed (mayCommand). A sentence
 * from a serial port always passes either check. A network sentence passes isFrom only when its
 * datagram's SFI equals the SFI written inside it. It passes mayCommand only when the sender is
 * the paired program or an always-accepted SFI. Each function logs its refusals through its own
 * static throttled log.
 */
#include "sendercheck.h"

#include "net/throttledlog.h"
#include "nmea/nmeamessage.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/listofsfisudpsfiprovider.h"

bool SenderCheck::cameOverSerialPort(const NmeaMessage* message)
{
    const QString channel = message->source_channel();
    // Both the plain and the additional serial ports count; any other channel name, an empty one
    // included, is treated as the network.
    return channel.startsWith(QLatin1String("Serial_")) || channel.startsWith(QLatin1String("Add_Serial_"));
}

bool SenderCheck::isFrom(const NmeaMessage* message, const QString& sfi_in_sentence)
{
    if (!message)
        return false;
    if (cameOverSerialPort(message))
        return true;
    // An empty SFI in the sentence never matches, even when the datagram's SFI is empty too.
    if (!sfi_in_sentence.isEmpty() && message->getSource_sfi() == sfi_in_sentence)
        return true;
    // Anyone on the ship's network may send such sentences as often as he likes.
    static ThrottledLog log;
    log.write(message->getType() + " refused: it names " + sfi_in_sentence + " but came from \""
              + message->getSource_sfi() + "\" over " + message->source_channel());
    return false;
}

bool SenderCheck::mayCommand(const NmeaMessage* message)
{
    if (!message)
        return false;
    if (cameOverSerialPort(message))
        return true;
    const QString sender = message->getSource_sfi();
    // An empty sender is refused before the comparisons, so it cannot match an empty paired SFI.
    if (!sender.isEmpty()
        && (sender == ListOfSfisUdpSfiProvider().internalPairedSfi()
            || ListOfSfisOnNetwork::instance()->isAlwaysAcceptedSfi(sender)))
        return true;
    static ThrottledLog log;
    log.write(message->getType() + " refused from \"" + sender + "\": neither the paired program nor a trusted SFI");
    return false;
}
