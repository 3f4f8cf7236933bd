/*
 * Shared setup for the pairing tests. The constructor installs its own ListOfSfisOnNetwork as the
 * global instance and its adapter as the ports adapter used by every NmeaHandler, and the
 * destructor sets both back to null. A second fixture alive at the same time would therefore be
 * unhooked when the first is destroyed. Three connections record what the handlers put out on UDP.
 * receive feeds a sentence through the factory into the registry's handler, the way the router
 * would.
 */
#pragma once

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/serializableclass.h"
#include "settings/tmpportssetupadapter.h"

#include <QObject>
#include <QStringList>

#include <memory>

// A registry of its own with a fresh SFI list and the data root's port
// setups, recording every sentence the handlers send over the network and
// every whole setup sent to a list of SFIs.
class PairingFixture : public QObject
{
public:
    struct Sent {
        QString type;
        QString body; // the fields, between the address and the checksum
    };

    // Members are built in declaration order (sfis, registry, adapter), which matches this list.
    PairingFixture()
        : sfis(std::make_unique<ListOfSfisOnNetwork>())
        , registry(std::make_unique<NmeaHandlerContainer>(nullptr))
        , adapter(ESDataClass::instance()->getESSetup()->getCommunicationsSetup())
    {
        ListOfSfisOnNetwork::setInstance(sfis.get());
        NmeaHandler::setPortsSetupAdapter(&adapter);
        connect(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, this,
            [this](QString type, QString message, Port port, bool) {
                // Serial and other ports are ignored, so the cases see network traffic only.
                if (port == UDP)
                    sentences.append({ type, bodyOf(message) });
            });
        connect(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId, this,
            [this](QString type, Port port, QString) {
                if (port == UDP)
                    sendRequests.append(type);
            });
        connect(SerializableClass::emitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis, this,
            [this](QString text, QStringList destinations) {
                // Only texts starting with Type_Setup, count as whole setups. Each emission
                // appends its destinations as one list.
                if (text.startsWith("Type_Setup,"))
                    setupDestinations.append(destinations);
            });
    }
    ~PairingFixture() override
    {
        NmeaHandler::setPortsSetupAdapter(nullptr);
        ListOfSfisOnNetwork::setInstance(nullptr);
    }

    static QString bodyOf(const QString& complete)
    {
        // For example, a complete sentence whose address is followed by AB0001,SD0105,P and then
        // *checksum gives AB0001,SD0105,P. Without a '*', the length is negative and mid returns
        // the rest of the string.
        const int start = complete.indexOf(',') + 1;
        return complete.mid(start, complete.indexOf('*') - start);
    }

    template <typename Handler>
    Handler* handler(const QString& type, const QString& talker = QString::fromLatin1(NmeaMessage::ProprietaryTalker))
    {
        // Null when the registry has no such handler or it is of another class.
        return qobject_cast<Handler*>(registry->getHandler(talker, type));
    }

    // A sentence as the router hands it on: parsed, with the way it came in.
    static std::unique_ptr<NmeaMessage> received(const QString& talker, const QString& type, const QString& body,
        const QString& channel, const QString& sourceSfi)
    {
        std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
        // Returns null for an unknown type or a body the message rejects. receive then drops it,
        // sending nothing.
        if (!message || message->deserializeParameters(body) != 0)
            return nullptr;
        // Handlers check the way in and the datagram's SFI, so these set what the router would.
        message->setSource_channel(channel);
        message->setSource_sfi(sourceSfi);
        return message;
    }

    void receive(const QString& type, const QString& body, const QString& channel, const QString& sourceSfi,
        const QString& talker = QString::fromLatin1(NmeaMessage::ProprietaryTalker))
    {
        std::unique_ptr<NmeaMessage> message = received(talker, type, body, channel, sourceSfi);
        // The message stays owned here and is freed right after the handler returns.
        if (message)
            registry->getHandler(talker, type)->handleReceivedMessage(message.get());
    }

    // Bodies come back in send order, filtered to the given type.
    QStringList bodiesOf(const QString& type) const
    {
        QStringList bodies;
        for (const Sent& sent : sentences)
            if (sent.type == type)
                bodies.append(sent.body);
        return bodies;
    }

    std::unique_ptr<ListOfSfisOnNetwork> sfis;
    std::unique_ptr<NmeaHandlerContainer> registry;
    // Wraps the data root's own communications setup, so port switches seen here are shared by
    // every case.
    TmpPortsSetupAdapter adapter;
    QList<Sent> sentences;
    QStringList sendRequests;
    QList<QStringList> setupDestinations;
};
