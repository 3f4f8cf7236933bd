/*
 * Turns SFIACK acknowledgements into calls on the PAIR handler registered beside this one. Only an
 * acknowledgement addressed to this program's external local SFI and acknowledging a PAIR message
 * counts. Its description P ends pairing and U ends unpairing; any other description, or the
 * absence of a PAIR handler in the registry, means the sentence is dropped.
 */
#include "handlervevisfiack.h"

#include "handlervevipair.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/sentencetext.h"
#include "settings/listofsfisonnetwork.h"

HandlerVeviSfiAck::HandlerVeviSfiAck(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFIACK"), false, parent, true, false, false)
{
    addPort(UDP);
}

void HandlerVeviSfiAck::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    if (SentenceText::fieldText(message, "DestinationSfi") != ListOfSfisOnNetwork::instance()->getExternalLocalSfi()
        || SentenceText::fieldText(message, "MessageTypeToAck") != QLatin1String("PAIR"))
        return;
    auto* pairing = qobject_cast<HandlerVeviPair*>(NmeaHandlerContainer::registryOf(this)->getHandler(
        QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("PAIR")));
    if (!pairing)
        return;
    const QString description = SentenceText::fieldText(message, "OptionalDescription");
    if (description == QLatin1String("P"))
        pairing->ackPairedReceived();
    else if (description == QLatin1String("U"))
        pairing->ackUnpairedReceived();
}
